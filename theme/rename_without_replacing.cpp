#include "theme/rename_without_replacing.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt1 {

namespace {

// Where neither safe move is available, as saves worked before there were any.
int rename_if_free(const std::string& from, const std::string& to)
{
    struct stat taken {};
    if (::lstat(to.c_str(), &taken) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    if (std::rename(from.c_str(), to.c_str()) != 0) return errno;
    return 0;
}

}  // namespace

int rename_without_replacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    const int error = link_without_replacing(from, to);
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) return rename_if_free(from, to);
    return error;
}

int link_without_replacing(const std::string& from, const std::string& to)
{
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    if (::unlink(from.c_str()) == 0) return 0;
    // Both names hold our bytes: the save is not done until one of them goes,
    // so the name goes back to being free and the caller hears of it.
    const int error = errno;
    ::unlink(to.c_str());
    return error;
}

}  // namespace zt1
