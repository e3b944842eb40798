#pragma once
// The fake host's relocatable memory behind the handle procedures. It knows
// every handle it gave out, so a foreign or disposed handle is reported as
// misuse instead of crashing; descriptor handles carry their descriptor.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pssdk/ps_handle_procs.h"
#include "tests/hosts/ps/ps_descriptor.h"

namespace zt1::test {

class ps_handle_heap {
public:
    ps_handle_heap();
    ~ps_handle_heap();
    ps_handle_heap(const ps_handle_heap&) = delete;
    ps_handle_heap& operator=(const ps_handle_heap&) = delete;

    // Null when failing on purpose or for a negative size.
    Handle make(std::int32_t size);
    Handle make(const std::vector<std::uint8_t>& bytes);
    Handle make_descriptor(ps_descriptor descriptor);
    // False (and a misuse line) for a handle this heap does not own.
    bool dispose(Handle h);
    void dispose_if_live(Handle h);

    bool owns(Handle h) const { return blocks_.count(h) != 0; }
    std::int32_t size(Handle h) const;  // -1 when not owned
    bool resize(Handle h, std::int32_t size);
    Ptr lock(Handle h);
    void unlock(Handle h);
    std::vector<std::uint8_t> bytes(Handle h) const;
    const ps_descriptor* descriptor(Handle h) const;
    std::size_t live_count() const { return blocks_.size(); }
    bool locked(Handle h) const;

    // The procedures handed to the module (they reach the heap of the running host).
    HandleProcs* procs() { return &procs_; }

    // newProc answers null while set.
    bool fail_new = false;
    // Told about misuse (foreign handles, double dispose).
    std::function<void(const std::string&)> on_misuse;
    // Told about every call of the module through procs().
    std::function<void(const std::string&)> on_call;

    void report_call(const std::string& what) const
    {
        if (on_call) on_call(what);
    }

private:
    struct block {
        char* master = nullptr;
        std::vector<char> data;
        int locks = 0;
        std::optional<ps_descriptor> descriptor;
    };
    block* find(Handle h) const;
    void misuse(const std::string& what) const;

    std::map<Handle, std::unique_ptr<block>> blocks_;
    HandleProcs procs_{};
};

// The heap whose procedures the module calls now.
void ps_set_active_heap(ps_handle_heap* heap);

}  // namespace zt1::test
