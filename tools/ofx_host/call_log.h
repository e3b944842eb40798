#pragma once
// The calls a plug-in made into the host and the actions the host sent,
// one line each ("action OfxActionLoad = 0", "paramDefine OfxParamTypeDouble
// Amount", ...), safe to append from render threads.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace zt1::ofxhost {

class call_log {
public:
    void add(std::string line);
    std::vector<std::string> lines() const;
    // Lines that start with the prefix, in order.
    std::vector<std::string> matching(const std::string& prefix) const;
    std::size_t count(const std::string& prefix) const { return matching(prefix).size(); }
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace zt1::ofxhost
