#pragma once
// The fake host's descriptor registry. One per process, like Photoshop's:
// items stay between runs and between hosts made in the same process. Each
// test starts with an empty one, as if it had the process to itself.
// Main thread only.
#include <map>
#include <string>

#include "tests/hosts/ps/ps_descriptor.h"

namespace zt1::test {

class ps_descriptor_registry {
public:
    struct entry {
        ps_descriptor descriptor;
        bool persistent = false;
    };

    static ps_descriptor_registry& process();

    void put(const std::string& key, ps_descriptor descriptor, bool persistent);
    const entry* find(const std::string& key) const;
    bool erase(const std::string& key) { return entries_.erase(key) != 0; }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::string, entry> entries_;
};

}  // namespace zt1::test
