#pragma once
// Every call the fake host receives or makes, in order, with a short
// description of its arguments; also the misuses it detected.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zt1::fake_aex {

struct call_record {
    std::string name;    // "host_lock_handle", "AcquireSuite", "command", ...
    std::string detail;  // arguments and result
};

class call_log {
public:
    void add(std::string name, std::string detail = {});
    // A call the real host would not accept (unlocking an unlocked handle,
    // releasing a suite twice, ...).
    void violation(std::string what);

    std::vector<call_record> entries() const;
    std::vector<std::string> violations() const;
    std::size_t count(std::string_view name) const;
    // Records named `name` whose detail contains `text`.
    std::size_t count(std::string_view name, std::string_view text) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<call_record> entries_;
    std::vector<std::string> violations_;
};

}  // namespace zt1::fake_aex
