/*
 * Looks up the handle suite and locks a handle for a scope, recording the locked block and its
 * size.
 */
#include "aex_plugins/aex_handle.h"

#include "platform/aesdk/ae_constants.h"

namespace zt1 {

const PF_HandleSuite2* aex_handle_suite(ae_suite_cache& suites)
{
    return suites.get<PF_HandleSuite2>(kPFHandleSuite, kPFHandleSuiteVersion2);
}

aex_locked_handle::aex_locked_handle(const PF_HandleSuite2* suite, PF_Handle handle) : suite_(suite), handle_(handle)
{
    // A null handle, or a lock that yields no block, leaves block null and size 0.
    if (!handle_) return;
    block_ = suite_->host_lock_handle(handle_);
    if (block_) size_ = suite_->host_get_handle_size(handle_);
}

void aex_locked_handle::unlock()
{
    if (!block_) return;
    // Clearing block_ before unlocking makes a second call, such as the destructor's after an
    // explicit unlock, do nothing.
    block_ = nullptr;
    suite_->host_unlock_handle(handle_);
}

}  // namespace zt1
