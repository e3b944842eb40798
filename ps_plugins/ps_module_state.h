#pragma once
// Module-wide state of the Photoshop filter. Photoshop calls on its main
// thread only, so nothing here is locked.
#include <cstdint>

#include "framework/object_id.h"
#include "platform/pssdk/ps_property_suite.h"
#include "platform/pssdk/ps_sp_basic.h"
#include "platform/pssdk/ps_status_codes.h"

namespace zt1 {

struct ps_call_context;

inline constexpr object_id ps_host_interface_id{"ps_host_interface"};

// From the record of every call; every other suite is acquired through it.
extern SPBasicSuite* ps_sp_basic;
// The context of the running filter call; null during About and between calls.
extern ps_call_context* ps_current_context;
// Photoshop's version {major, minor, fix, 0}, read at Start.
extern std::uint32_t ps_host_version[4];
// Acquired at the first Start and kept.
extern const PSPropertySuite1* ps_property_suite;

// Through ps_sp_basic; kSPBadParameterError without one. suite is null on failure.
SPErr ps_acquire_suite(const char* name, std::int32_t version, const void** suite);
void ps_release_suite(const char* name, std::int32_t version);

// Acquires a suite for one operation and releases it at the end of the scope.
template <typename Suite>
class ps_scoped_suite {
public:
    ps_scoped_suite(const char* name, std::int32_t version) : name_(name), version_(version)
    {
        const void* p = nullptr;
        status_ = ps_acquire_suite(name, version, &p);
        suite_ = status_ == kSPNoError ? static_cast<const Suite*>(p) : nullptr;
        if (status_ == kSPNoError && suite_ == nullptr) status_ = kSPSuiteNotFoundError;
    }
    ~ps_scoped_suite()
    {
        if (suite_) ps_release_suite(name_, version_);
    }
    ps_scoped_suite(const ps_scoped_suite&) = delete;
    ps_scoped_suite& operator=(const ps_scoped_suite&) = delete;

    SPErr status() const { return status_; }
    const Suite* operator->() const { return suite_; }
    explicit operator bool() const { return suite_ != nullptr; }

private:
    const char* name_;
    std::int32_t version_;
    const Suite* suite_ = nullptr;
    SPErr status_ = kSPNoError;
};

}  // namespace zt1
