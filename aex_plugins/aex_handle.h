#pragma once
// Host memory handles through the "PF Handle Suite": a lock that is undone
// on every path out of the command.
#include <cstddef>

#include "platform/aesdk/pf_suites.h"
#include "platform/aesdk/suite_cache.h"

namespace zt1 {

// Throws PF_Err_BAD_CALLBACK_PARAM when the host has no such suite.
const PF_HandleSuite2* aex_handle_suite(ae_suite_cache& suites);

class aex_locked_handle {
public:
    aex_locked_handle(const PF_HandleSuite2* suite, PF_Handle handle);
    ~aex_locked_handle() { unlock(); }
    aex_locked_handle(const aex_locked_handle&) = delete;
    aex_locked_handle& operator=(const aex_locked_handle&) = delete;

    // Null when the lock gave no block.
    void* block() const { return block_; }
    // The handle's size as the host reports it.
    std::size_t size() const { return size_; }
    void unlock();

private:
    const PF_HandleSuite2* suite_;
    PF_Handle handle_;
    void* block_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace zt1
