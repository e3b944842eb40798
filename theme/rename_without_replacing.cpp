#include "theme/rename_without_replacing.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace zt1 {

int rename_without_replacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    const int error = errno;
    if (error == EINVAL || error == ENOSYS) return link_without_replacing(from, to);
    return error;
}

int link_without_replacing(const std::string& from, const std::string& to)
{
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    // Both names are in the same folder, so the unlink fails only where the
    // link could not have been made.
    ::unlink(from.c_str());
    return 0;
}

}  // namespace zt1
