#pragma once
// The host's memory handles. A handle points at its block pointer, so
// `*handle` is the block whether locked or not. Disposed handles stay known,
// so a later use of one is reported instead of touching freed memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/aesdk/ae_basic_types.h"

namespace zt1::fake_aex {

class call_log;

class host_handles {
public:
    explicit host_handles(call_log& log) : log_(log) {}
    ~host_handles();

    PF_Handle new_handle(A_u_long size);
    void* lock(PF_Handle h);
    void unlock(PF_Handle h);
    void dispose(PF_Handle h);
    A_u_long size(PF_Handle h);
    PF_Err resize(A_u_long new_size, PF_Handle* h);

    // A handle holding `bytes`, as the host makes one from a saved project.
    PF_Handle make(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> bytes(PF_Handle h) const;

    bool is_live(PF_Handle h) const;
    int lock_count(PF_Handle h) const;
    std::size_t live_count() const;

    // Failure injection: the next `n` new handles are refused; locks give no
    // block while `fail` is set.
    void refuse_new_handles(int n) { refuse_new_ = n; }
    void fail_locks(bool fail) { fail_locks_ = fail; }

private:
    struct block {
        void* data = nullptr;  // first member: the handle points here
        std::size_t size = 0;
        int locks = 0;
        bool live = true;
    };
    block* find(PF_Handle h) const;
    block* find_live(PF_Handle h, const char* what) const;

    call_log& log_;
    mutable std::recursive_mutex mutex_;
    std::vector<std::unique_ptr<block>> blocks_;
    int refuse_new_ = 0;
    bool fail_locks_ = false;
};

}  // namespace zt1::fake_aex
