#pragma once
// Moving a file into a name only while the name is free: the check and the
// move are one step, so a file another process puts there meanwhile is never
// replaced.

#include <string>

namespace zt1 {

// renameat2 with RENAME_NOREPLACE; where the file system refuses the flag
// (EINVAL, ENOSYS), link_without_replacing; where it has no hard links either
// (EPERM, EOPNOTSUPP, ENOSYS), the name checked free and then renamed: only
// there can a file that takes the name between the two be replaced.
// 0, or the errno of the failure: EEXIST when `to` was taken. On failure
// `from` stays where it was.
int rename_without_replacing(const std::string& from, const std::string& to);

// A hard link at `to`, then `from` unlinked. Same answers; should the unlink
// fail, the link goes again and its errno is the answer.
int link_without_replacing(const std::string& from, const std::string& to);

}  // namespace zt1
