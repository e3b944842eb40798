/*
 * Brokers suites keyed by name and version. Tables are offered into a map, and any key can be
 * marked missing without losing its table. acquire and release keep an outstanding count for each
 * key, and acquire also adds to a total acquire count; each public call holds the mutex. The
 * SPBasicSuite handed to effects is one static table whose two functions forward to the suites of
 * fake_aex_host::current(), so calls reach whichever host is current.
 */
#include "tests/hosts/aex/host_suites.h"

#include <fmt/format.h>

#include "platform/aesdk/ae_constants.h"
#include "tests/hosts/aex/call_log.h"
#include "tests/hosts/aex/fake_aex_host.h"

namespace zt1::fake_aex {

void host_suites::offer(const std::string& name, A_long version, const void* table)
{
    std::lock_guard lock(mutex_);
    // Offering the same name and version again replaces the table.
    tables_[{name, version}] = table;
}

void host_suites::set_missing(const std::string& name, A_long version, bool missing)
{
    std::lock_guard lock(mutex_);
    if (missing)
        missing_.insert({name, version});
    else
        missing_.erase({name, version});
}

A_Err host_suites::acquire(const char* name, A_long version, const void** suite)
{
    // Checked before the mutex is taken; a null name or result pointer is a violation.
    if (!name || !suite) {
        log_.violation("AcquireSuite without a name or result pointer");
        return kSPSuiteNotFoundError;
    }
    std::lock_guard lock(mutex_);
    const key k{name, version};
    const auto it = tables_.find(k);
    // To the effect, a suite never offered and one marked missing look the same: a null suite and
    // not-found, with no count changed.
    if (it == tables_.end() || missing_.count(k)) {
        *suite = nullptr;
        log_.add("AcquireSuite", fmt::format("{} v{} -> missing", name, version));
        return kSPSuiteNotFoundError;
    }
    *suite = it->second;
    ++outstanding_[k];
    // outstanding_ goes down on release, while acquired_ only ever grows.
    ++acquired_[k];
    log_.add("AcquireSuite", fmt::format("{} v{}", name, version));
    return kSPNoError;
}

A_Err host_suites::release(const char* name, A_long version)
{
    if (!name) {
        log_.violation("ReleaseSuite without a name");
        return kSPSuiteNotFoundError;
    }
    std::lock_guard lock(mutex_);
    const key k{name, version};
    // Logged before the check, so an unmatched release still appears in the log.
    log_.add("ReleaseSuite", fmt::format("{} v{}", name, version));
    auto it = outstanding_.find(k);
    // The count never drops below 0; a release with nothing outstanding is a violation.
    if (it == outstanding_.end() || it->second == 0) {
        log_.violation(fmt::format("ReleaseSuite of {} v{}, which is not acquired", name, version));
        return kSPSuiteNotFoundError;
    }
    --it->second;
    return kSPNoError;
}

int host_suites::outstanding() const
{
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [k, v] : outstanding_) n += v;
    return n;
}

int host_suites::outstanding(const std::string& name, A_long version) const
{
    std::lock_guard lock(mutex_);
    const auto it = outstanding_.find({name, version});
    return it == outstanding_.end() ? 0 : it->second;
}

std::size_t host_suites::acquire_count(const std::string& name, A_long version) const
{
    std::lock_guard lock(mutex_);
    const auto it = acquired_.find({name, version});
    return it == acquired_.end() ? 0 : it->second;
}

namespace {

A_Err acquire_suite(const char* name, A_long version, const void** suite)
{
    return fake_aex_host::current().suites().acquire(name, version, suite);
}

A_Err release_suite(const char* name, A_long version)
{
    return fake_aex_host::current().suites().release(name, version);
}

SPBasicSuite basic_table{acquire_suite, release_suite};

}  // namespace

SPBasicSuite* host_suites::basic_suite() { return &basic_table; }

}  // namespace zt1::fake_aex
