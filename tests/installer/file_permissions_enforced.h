#pragma once
// While it lives, file permissions bind the calling thread even when it runs
// as root: the thread gives up the capabilities that override them, so a
// read-only folder really refuses new files.
#include <linux/capability.h>

namespace zt1::plugdrop::testing {

class file_permissions_enforced {
public:
    file_permissions_enforced();
    ~file_permissions_enforced();
    file_permissions_enforced(const file_permissions_enforced&) = delete;
    file_permissions_enforced& operator=(const file_permissions_enforced&) = delete;

private:
    bool changed_ = false;
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3] = {};
};

}  // namespace zt1::plugdrop::testing
