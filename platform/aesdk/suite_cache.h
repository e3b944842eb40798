#pragma once
// The suites one command has acquired: each name and version is acquired
// once, kept for the rest of the command and released when the cache goes
// out of scope (also while an exception unwinds). A suite the host cannot
// give throws the integer PF_Err_BAD_CALLBACK_PARAM, which the entry point's
// guard returns as the command's result.
#include <string>
#include <vector>

#include "platform/aesdk/ae_basic_types.h"

struct SPBasicSuite;

namespace zt1 {

class ae_suite_cache {
public:
    explicit ae_suite_cache(SPBasicSuite* basic) : basic_(basic) {}
    ~ae_suite_cache();
    ae_suite_cache(const ae_suite_cache&) = delete;
    ae_suite_cache& operator=(const ae_suite_cache&) = delete;

    template <class Suite>
    const Suite* get(const char* name, A_long version) {
        return static_cast<const Suite*>(acquire(name, version));
    }

    // Never null: throws PF_Err_BAD_CALLBACK_PARAM instead.
    const void* acquire(const char* name, A_long version);

    // Releases every suite now, newest first; the cache can be used again.
    void release_all() noexcept;

    std::size_t acquired_count() const { return entries_.size(); }

private:
    struct entry {
        std::string name;
        A_long version;
        const void* suite;
    };

    SPBasicSuite* basic_;
    std::vector<entry> entries_;
};

}  // namespace zt1
