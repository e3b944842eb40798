#pragma once
// Every call between the fake Photoshop and the module, in order, as short
// text lines ("selector 3", "AcquireSuite <name> 3 -> 0", ...).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zt1::test {

class ps_call_log {
public:
    void add(std::string line) { entries_.push_back(std::move(line)); }
    void clear() { entries_.clear(); }
    const std::vector<std::string>& entries() const { return entries_; }

    // Lines that start with prefix.
    std::vector<std::string> matching(std::string_view prefix) const;
    std::size_t count(std::string_view prefix) const { return matching(prefix).size(); }
    std::string text() const;

private:
    std::vector<std::string> entries_;
};

}  // namespace zt1::test
