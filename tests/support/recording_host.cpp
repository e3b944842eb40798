/*
 * Records every posted event under record_mutex, then forwards it to chost_v1; readers copy the
 * record under the lock, and types and count work on that copy.
 */
#include "tests/support/recording_host.h"

#include <algorithm>

namespace zt1::test {

void recording_host::post_event(host_event event)
{
    {
        std::lock_guard<std::mutex> lock(record_mutex);
        record.push_back(event);
    }
    // Outside the lock: the component's handler may post again.
    chost_v1::post_event(event);
}

std::vector<host_event> recording_host::events() const
{
    std::lock_guard<std::mutex> lock(record_mutex);
    return record;
}

std::vector<host_event_type> recording_host::types() const
{
    std::vector<host_event_type> result;
    for (const auto& e : events()) result.push_back(e.type);
    return result;
}

std::size_t recording_host::count(host_event_type type) const
{
    // Counts on one snapshot, so events posted meanwhile are not included.
    const auto all = events();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [type](const host_event& e) { return e.type == type; }));
}

void recording_host::clear()
{
    std::lock_guard<std::mutex> lock(record_mutex);
    record.clear();
}

}  // namespace zt1::test
