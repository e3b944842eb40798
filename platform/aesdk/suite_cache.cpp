/*
 * Caches suites per command: acquire looks up the name and version pair among the entries, asks
 * the host broker only on a miss and records what it gives, and release_all hands every entry
 * back, newest first.
 */
#include "platform/aesdk/suite_cache.h"

#include "platform/aesdk/ae_constants.h"
#include "platform/aesdk/sp_basic_suite.h"

namespace zt1 {

ae_suite_cache::~ae_suite_cache() { release_all(); }

const void* ae_suite_cache::acquire(const char* name, A_long version) {
    if (!name) throw PF_Err_BAD_CALLBACK_PARAM;
    // This is a linear search. The same name with another version is a separate entry and is
    // acquired again from the host.
    for (const auto& e : entries_)
        if (e.version == version && e.name == name) return e.suite;
    if (!basic_ || !basic_->AcquireSuite) throw PF_Err_BAD_CALLBACK_PARAM;
    const void* suite = nullptr;
    if (basic_->AcquireSuite(name, version, &suite) != kSPNoError || !suite) throw PF_Err_BAD_CALLBACK_PARAM;
    entries_.push_back({name, version, suite});
    return suite;
}

void ae_suite_cache::release_all() noexcept {
    while (!entries_.empty()) {
        const entry& e = entries_.back();
        if (basic_ && basic_->ReleaseSuite) basic_->ReleaseSuite(e.name.c_str(), e.version);
        entries_.pop_back();
    }
}

}  // namespace zt1
