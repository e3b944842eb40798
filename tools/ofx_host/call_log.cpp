/*
 * Keeps text lines in a vector behind one mutex. Every member takes the lock, so appends and reads
 * from several threads do not interleave.
 */
#include "tools/ofx_host/call_log.h"

namespace zt1::ofxhost {

void call_log::add(std::string line)
{
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
}

std::vector<std::string> call_log::lines() const
{
    std::lock_guard lock(mutex_);
    // Returns a copy, which the caller can use after the lock is released.
    return lines_;
}

std::vector<std::string> call_log::matching(const std::string& prefix) const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> found;
    for (const auto& line : lines_)
        if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
    return found;
}

void call_log::clear()
{
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace zt1::ofxhost
