// The program's own renameat2, link and unlink: the C library's, unless a
// refused_file_moves is in scope.
#include "tests/support/refused_file_moves.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using links = zt1::test::refused_file_moves::links;

// Shared by the overrides and the guard object; atomic because any thread may call these
// functions.
std::atomic<bool> refusing{false};
std::atomic<links> linking{links::work};
std::atomic<bool> unlink_fails{false};

template <class Function>
Function* next_of(const char* name)
{
    // RTLD_NEXT finds the next definition after this program's own, normally the C library's.
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace zt1::test {

refused_file_moves::refused_file_moves(links how)
{
    // linking is set first, so a call that sees refusing already sees the mode.
    linking = how;
    refusing = true;
}

refused_file_moves::~refused_file_moves()
{
    refusing = false;
    linking = links::work;
    // Also drops an unlink failure still armed, so it cannot outlive the guard.
    unlink_fails = false;
}

}  // namespace zt1::test

extern "C" int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned int flags) noexcept
{
    // Only no-replace renames are refused; plain renames still go through while the guard is in
    // scope.
    if (refusing && (flags & RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    static auto* next = next_of<int(int, const char*, int, const char*, unsigned int)>("renameat2");
    return next(from_folder, from, to_folder, to, flags);
}

extern "C" int link(const char* from, const char* to) noexcept
{
    if (refusing && linking == links::refused) {
        errno = EPERM;
        return -1;
    }
    static auto* next = next_of<int(const char*, const char*)>("link");
    const int result = next(from, to);
    // A successful link in this mode arms one failure for the next unlink, whichever file it
    // names.
    if (result == 0 && refusing && linking == links::unlink_after_fails) unlink_fails = true;
    return result;
}

extern "C" int unlink(const char* name) noexcept
{
    // exchange disarms the failure as it fires, so only one call fails.
    if (unlink_fails.exchange(false)) {
        errno = EIO;
        return -1;
    }
    static auto* next = next_of<int(const char*)>("unlink");
    return next(name);
}
