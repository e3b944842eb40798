/*
 * Keeps call_log as two vectors guarded by one mutex; every member takes the lock, so commands on
 * several threads can log at once, and the readers return copies. A violation goes into both
 * lists: as an entry named "violation" in the ordered call stream, and in the separate list tests
 * check.
 */
#include "tests/hosts/aex/call_log.h"

namespace zt1::fake_aex {

void call_log::add(std::string name, std::string detail)
{
    std::lock_guard lock(mutex_);
    entries_.push_back({std::move(name), std::move(detail)});
}

void call_log::violation(std::string what)
{
    std::lock_guard lock(mutex_);
    entries_.push_back({"violation", what});
    violations_.push_back(std::move(what));
}

std::vector<call_record> call_log::entries() const
{
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> call_log::violations() const
{
    std::lock_guard lock(mutex_);
    return violations_;
}

std::size_t call_log::count(std::string_view name) const
{
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    // The comparison adds 1 for each entry whose name matches exactly.
    for (const auto& e : entries_) n += e.name == name;
    return n;
}

std::size_t call_log::count(std::string_view name, std::string_view text) const
{
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    // Counts entries whose name matches exactly and whose detail contains text anywhere.
    for (const auto& e : entries_) n += e.name == name && e.detail.find(text) != std::string::npos;
    return n;
}

void call_log::clear()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
    violations_.clear();
}

}  // namespace zt1::fake_aex
