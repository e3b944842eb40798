/*
 * Drops the capabilities that override file permissions from the calling thread's effective set
 * for as long as an object lives, then puts the saved sets back. The constructor reads the current
 * sets with capget, clears three capabilities in a copy and applies it with capset. changed_
 * records whether that call succeeded, so the destructor restores saved_ only when the constraint
 * really took.
 */
#include "tests/installer/file_permissions_enforced.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace zt1::plugdrop::testing {

namespace {

__user_cap_header_struct this_thread()
{
    __user_cap_header_struct header{};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    return header;
}

void drop(__user_cap_data_struct* data, int capability)
{
    data[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
}

}  // namespace

file_permissions_enforced::file_permissions_enforced()
{
    auto header = this_thread();
    if (syscall(SYS_capget, &header, saved_) != 0) return;
    __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
    std::memcpy(reduced, saved_, sizeof reduced);
    drop(reduced, CAP_DAC_OVERRIDE);
    drop(reduced, CAP_DAC_READ_SEARCH);
    drop(reduced, CAP_FOWNER);
    // The header is rebuilt rather than reused, since capget may write into the header it is
    // given.
    header = this_thread();
    changed_ = syscall(SYS_capset, &header, reduced) == 0;
}

file_permissions_enforced::~file_permissions_enforced()
{
    if (!changed_) return;
    // The dropped capabilities are still permitted, so they can come back.
    auto header = this_thread();
    syscall(SYS_capset, &header, saved_);
}

}  // namespace zt1::plugdrop::testing
