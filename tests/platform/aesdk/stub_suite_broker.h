#pragma once
// A minimal SPBasicSuite for the suite helpers' tests: a fixed set of named
// suites, a log of acquires and releases, and failures on request.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/aesdk/ae_constants.h"
#include "platform/aesdk/sp_basic_suite.h"

namespace stub_broker {

inline std::vector<std::string> calls;
inline std::set<std::pair<std::string, A_long>> missing;
inline bool fail_release = false;
inline int dummy_suite = 0;

inline A_Err acquire(const char* name, A_long version, const void** suite)
{
    calls.push_back("acquire " + std::string(name) + " " + std::to_string(version));
    if (missing.count({name, version})) {
        *suite = nullptr;
        return kSPSuiteNotFoundError;
    }
    *suite = &dummy_suite;
    return kSPNoError;
}

inline A_Err release(const char* name, A_long version)
{
    calls.push_back("release " + std::string(name) + " " + std::to_string(version));
    return fail_release ? kSPSuiteNotFoundError : kSPNoError;
}

inline SPBasicSuite table{acquire, release};

inline void reset()
{
    calls.clear();
    missing.clear();
    fail_release = false;
}

}  // namespace stub_broker
