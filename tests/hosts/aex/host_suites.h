#pragma once
// The host's suite broker (SPBasicSuite): suites by name and version, each
// of which a test can make missing; every acquire and release is recorded
// and the host keeps count of what is still acquired.
#include <cstddef>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/aesdk/ae_basic_types.h"
#include "platform/aesdk/sp_basic_suite.h"

namespace zt1::fake_aex {

class call_log;

class host_suites {
public:
    explicit host_suites(call_log& log) : log_(log) {}

    void offer(const std::string& name, A_long version, const void* table);
    void set_missing(const std::string& name, A_long version, bool missing = true);

    A_Err acquire(const char* name, A_long version, const void** suite);
    A_Err release(const char* name, A_long version);

    // Acquired and not yet released, in all or for one suite.
    int outstanding() const;
    int outstanding(const std::string& name, A_long version) const;
    std::size_t acquire_count(const std::string& name, A_long version) const;

    // The broker an effect reaches through PF_InData::pica_basicP.
    static SPBasicSuite* basic_suite();

private:
    using key = std::pair<std::string, A_long>;
    call_log& log_;
    mutable std::mutex mutex_;
    std::map<key, const void*> tables_;
    std::set<key> missing_;
    std::map<key, int> outstanding_;
    std::map<key, std::size_t> acquired_;
};

}  // namespace zt1::fake_aex
