/*
 * Keeps the host's memory handles as heap blocks held in a vector, each block behind its own
 * unique_ptr. A handle is the address of its block's data pointer, so `*handle` gives the current
 * block even after a resize. Every public call takes the recursive mutex and finds the block by a
 * linear scan. Callbacks go through find_live, which logs a violation for a handle never made or
 * already disposed and then does not touch it. Disposed blocks keep their entry with live cleared,
 * so later uses stay recognisable, while lock counts guard dispose and resize.
 */
#include "tests/hosts/aex/host_handles.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "platform/aesdk/ae_constants.h"
#include "tests/hosts/aex/call_log.h"

namespace zt1::fake_aex {

// Disposed blocks had their memory freed in dispose, so only live ones are freed here.
host_handles::~host_handles()
{
    for (auto& b : blocks_)
        if (b->live) std::free(b->data);
}

// Matches on the address of the data member, which stays fixed as the vector grows because each
// block sits behind its own unique_ptr.
host_handles::block* host_handles::find(PF_Handle h) const
{
    for (const auto& b : blocks_)
        if (reinterpret_cast<PF_Handle>(&b->data) == h) return b.get();
    return nullptr;
}

// Returns null both for an unknown handle and for a disposed one, after logging which case it was;
// `what` names the calling callback in the message.
host_handles::block* host_handles::find_live(PF_Handle h, const char* what) const
{
    block* b = find(h);
    if (!b)
        log_.violation(fmt::format("{} of a handle the host never made ({})", what, fmt::ptr(h)));
    else if (!b->live)
        log_.violation(fmt::format("{} of a disposed handle ({})", what, fmt::ptr(h)));
    return b && b->live ? b : nullptr;
}

PF_Handle host_handles::new_handle(A_u_long size)
{
    std::lock_guard lock(mutex_);
    // Each refusal uses up one of the count set by refuse_new_handles, so refuse_new_handles(1)
    // makes only the next call fail.
    if (refuse_new_ > 0) {
        --refuse_new_;
        log_.add("host_new_handle", fmt::format("size {} -> refused", size));
        return nullptr;
    }
    auto b = std::make_unique<block>();
    // Fresh blocks hold garbage, as host memory does.
    b->data = std::malloc(size ? size : 1);
    std::memset(b->data, 0xA5, size);
    b->size = size;
    PF_Handle h = reinterpret_cast<PF_Handle>(&b->data);
    blocks_.push_back(std::move(b));
    log_.add("host_new_handle", fmt::format("size {} -> {}", size, fmt::ptr(h)));
    return h;
}

PF_Handle host_handles::make(const std::vector<std::uint8_t>& bytes)
{
    std::lock_guard lock(mutex_);
    auto b = std::make_unique<block>();
    b->data = std::malloc(bytes.empty() ? 1 : bytes.size());
    if (!bytes.empty()) std::memcpy(b->data, bytes.data(), bytes.size());
    b->size = bytes.size();
    PF_Handle h = reinterpret_cast<PF_Handle>(&b->data);
    blocks_.push_back(std::move(b));
    return h;
}

std::vector<std::uint8_t> host_handles::bytes(PF_Handle h) const
{
    std::lock_guard lock(mutex_);
    block* b = find(h);
    // Unknown or disposed handles read as empty without a violation, since this is the test's view
    // rather than an effect's callback.
    if (!b || !b->live) return {};
    const auto* p = static_cast<const std::uint8_t*>(b->data);
    return {p, p + b->size};
}

void* host_handles::lock(PF_Handle h)
{
    std::lock_guard lock(mutex_);
    block* b = find_live(h, "host_lock_handle");
    // A refused lock leaves the lock count unchanged, so a matching unlock would log a violation.
    if (!b || fail_locks_) {
        log_.add("host_lock_handle", fmt::format("{} -> null", fmt::ptr(h)));
        return nullptr;
    }
    ++b->locks;
    log_.add("host_lock_handle", fmt::format("{} -> locks {}", fmt::ptr(h), b->locks));
    return b->data;
}

void host_handles::unlock(PF_Handle h)
{
    std::lock_guard lock(mutex_);
    log_.add("host_unlock_handle", fmt::format("{}", fmt::ptr(h)));
    block* b = find_live(h, "host_unlock_handle");
    if (!b) return;
    if (b->locks == 0) {
        log_.violation("host_unlock_handle of a handle that is not locked");
        return;
    }
    --b->locks;
}

void host_handles::dispose(PF_Handle h)
{
    std::lock_guard lock(mutex_);
    log_.add("host_dispose_handle", fmt::format("{}", fmt::ptr(h)));
    block* b = find_live(h, "host_dispose_handle");
    if (!b) return;
    // The handle is disposed even while locked: the violation is logged and the block is still
    // freed.
    if (b->locks) log_.violation("host_dispose_handle of a locked handle");
    std::free(b->data);
    b->data = nullptr;
    b->live = false;
}

A_u_long host_handles::size(PF_Handle h)
{
    std::lock_guard lock(mutex_);
    block* b = find_live(h, "host_get_handle_size");
    const A_u_long n = b ? A_u_long(b->size) : 0;
    log_.add("host_get_handle_size", fmt::format("{} -> {}", fmt::ptr(h), n));
    return n;
}

PF_Err host_handles::resize(A_u_long new_size, PF_Handle* h)
{
    std::lock_guard lock(mutex_);
    log_.add("host_resize_handle", fmt::format("{} to {}", fmt::ptr(h ? *h : nullptr), new_size));
    // A null handle pointer is rejected without a violation.
    block* b = h ? find_live(*h, "host_resize_handle") : nullptr;
    if (!b) return PF_Err_BAD_CALLBACK_PARAM;
    if (b->locks) {
        // A locked block cannot move.
        log_.violation("host_resize_handle of a locked handle");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // realloc may move the block; `*h` still reaches it because h points at b->data, which is
    // updated below. If realloc fails, the old block is left as it was.
    void* p = std::realloc(b->data, new_size ? new_size : 1);
    if (!p) return PF_Err_OUT_OF_MEMORY;
    // Growing from 16 to 64 keeps the first 16 bytes and fills bytes 16 to 63 with the same
    // pattern as a fresh block.
    if (new_size > b->size) std::memset(static_cast<char*>(p) + b->size, 0xA5, new_size - b->size);
    b->data = p;
    b->size = new_size;
    return PF_Err_NONE;
}

bool host_handles::is_live(PF_Handle h) const
{
    std::lock_guard lock(mutex_);
    block* b = find(h);
    return b && b->live;
}

int host_handles::lock_count(PF_Handle h) const
{
    std::lock_guard lock(mutex_);
    block* b = find(h);
    return b && b->live ? b->locks : 0;
}

std::size_t host_handles::live_count() const
{
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& b : blocks_) n += b->live;
    return n;
}

}  // namespace zt1::fake_aex
