/*
 * Serves the handle procedures from a map of blocks keyed by handle, where each handle is the
 * address of its block's master pointer, so the handle stays put while resizing moves the data.
 * The free C procedures reach the heap through a global set by ps_set_active_heap and fail quietly
 * when none is set. Each use of a handle the heap does not hold is passed to on_misuse, and
 * fail_new makes allocation and growth fail.
 */
#include "tests/hosts/ps/ps_handle_heap.h"

#include <algorithm>

#include "platform/pssdk/ps_status_codes.h"

namespace zt1::test {
namespace {

ps_handle_heap* active_heap = nullptr;

std::string handle_text(Handle h) { return std::to_string(reinterpret_cast<std::uintptr_t>(h)); }

Handle new_proc(std::int32_t size)
{
    if (!active_heap) return nullptr;
    Handle h = active_heap->make(size);
    // Logged after the allocation, so the line carries the new handle or null.
    active_heap->report_call("newProc " + std::to_string(size) + " -> " + (h ? handle_text(h) : "null"));
    return h;
}

void dispose_proc(Handle h)
{
    if (!active_heap) return;
    active_heap->report_call("disposeProc " + handle_text(h));
    active_heap->dispose(h);
}

std::int32_t get_size_proc(Handle h)
{
    if (!active_heap) return 0;
    active_heap->report_call("getSizeProc " + handle_text(h));
    // A handle the heap does not hold makes size() answer -1; the procedure reports 0 instead.
    return std::max(active_heap->size(h), std::int32_t{0});
}

OSErr set_size_proc(Handle h, std::int32_t size)
{
    // The same error answers a missing heap, an unknown handle, a negative size and a forced
    // failure.
    if (!active_heap) return memFullErr;
    const bool ok = active_heap->resize(h, size);
    active_heap->report_call("setSizeProc " + handle_text(h) + " " + std::to_string(size) + (ok ? "" : " failed"));
    return ok ? noErr : memFullErr;
}

// The flag argument is ignored; locking only raises the block's lock count and answers the master
// pointer.
Ptr lock_proc(Handle h, Boolean)
{
    if (!active_heap) return nullptr;
    active_heap->report_call("lockProc " + handle_text(h));
    return active_heap->lock(h);
}

void unlock_proc(Handle h)
{
    if (!active_heap) return;
    active_heap->report_call("unlockProc " + handle_text(h));
    active_heap->unlock(h);
}

}  // namespace

void ps_set_active_heap(ps_handle_heap* heap) { active_heap = heap; }

ps_handle_heap::ps_handle_heap()
{
    procs_.handleProcsVersion = 1;
    procs_.numHandleProcs = 6;
    procs_.newProc = new_proc;
    procs_.disposeProc = dispose_proc;
    procs_.getSizeProc = get_size_proc;
    procs_.setSizeProc = set_size_proc;
    procs_.lockProc = lock_proc;
    procs_.unlockProc = unlock_proc;
}

ps_handle_heap::~ps_handle_heap()
{
    // Clears the global only if it still points here, so a heap set later is left alone.
    if (active_heap == this) active_heap = nullptr;
}

ps_handle_heap::block* ps_handle_heap::find(Handle h) const
{
    const auto it = blocks_.find(h);
    return it == blocks_.end() ? nullptr : it->second.get();
}

void ps_handle_heap::misuse(const std::string& what) const
{
    if (on_misuse) on_misuse(what);
}

Handle ps_handle_heap::make(std::int32_t size)
{
    if (fail_new || size < 0) return nullptr;
    auto b = std::make_unique<block>();
    // Never an empty vector, so the master pointer is never null.
    b->data.assign(static_cast<std::size_t>(size) + 1, 0);
    // Shrinking keeps the capacity, so a size-0 block holds no bytes yet data() is still a real
    // address.
    b->data.resize(static_cast<std::size_t>(size));
    b->master = b->data.data();
    Handle h = &b->master;
    blocks_.emplace(h, std::move(b));
    return h;
}

Handle ps_handle_heap::make(const std::vector<std::uint8_t>& bytes)
{
    Handle h = make(static_cast<std::int32_t>(bytes.size()));
    if (h) std::copy(bytes.begin(), bytes.end(), *h);
    return h;
}

Handle ps_handle_heap::make_descriptor(ps_descriptor descriptor)
{
    const bool failing = fail_new;
    fail_new = false;
    // fail_new is cleared just for this allocation and then restored, so the host's own
    // descriptors are always made; the descriptor is kept in the block beside the 4 bytes.
    Handle h = make(4);
    fail_new = failing;
    find(h)->descriptor = std::move(descriptor);
    return h;
}

bool ps_handle_heap::dispose(Handle h)
{
    // Disposing null is accepted; a handle not in the map is reported and answers false.
    if (!h) return true;
    if (!blocks_.erase(h)) {
        misuse("dispose of a handle the host does not own: " + handle_text(h));
        return false;
    }
    return true;
}

void ps_handle_heap::dispose_if_live(Handle h)
{
    // Quiet counterpart of dispose, for handles that may already be gone.
    if (h && owns(h)) blocks_.erase(h);
}

std::int32_t ps_handle_heap::size(Handle h) const
{
    const block* b = find(h);
    if (!b) {
        misuse("size of a handle the host does not own: " + handle_text(h));
        return -1;
    }
    return static_cast<std::int32_t>(b->data.size());
}

bool ps_handle_heap::resize(Handle h, std::int32_t size)
{
    block* b = find(h);
    if (!b) {
        misuse("resize of a handle the host does not own: " + handle_text(h));
        return false;
    }
    if (size < 0 || fail_new) return false;
    // Reserving one byte more keeps the capacity above zero, so master stays non-null at size 0;
    // master is reset after a possible reallocation, while the handle itself is unchanged.
    b->data.reserve(static_cast<std::size_t>(size) + 1);
    b->data.resize(static_cast<std::size_t>(size));
    b->master = b->data.data();
    return true;
}

Ptr ps_handle_heap::lock(Handle h)
{
    block* b = find(h);
    if (!b) {
        misuse("lock of a handle the host does not own: " + handle_text(h));
        return nullptr;
    }
    ++b->locks;
    return b->master;
}

void ps_handle_heap::unlock(Handle h)
{
    block* b = find(h);
    if (!b) {
        misuse("unlock of a handle the host does not own: " + handle_text(h));
        return;
    }
    // Extra unlocks stop at zero instead of going negative.
    if (b->locks > 0) --b->locks;
}

bool ps_handle_heap::locked(Handle h) const
{
    const block* b = find(h);
    return b && b->locks > 0;
}

std::vector<std::uint8_t> ps_handle_heap::bytes(Handle h) const
{
    const block* b = find(h);
    if (!b) return {};
    return std::vector<std::uint8_t>(b->data.begin(), b->data.end());
}

const ps_descriptor* ps_handle_heap::descriptor(Handle h) const
{
    const block* b = find(h);
    return b && b->descriptor ? &*b->descriptor : nullptr;
}

}  // namespace zt1::test
