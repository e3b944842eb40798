#include "tests/support/recording_host.h"

#include <algorithm>

namespace zt1::fixtures {

void recording_host::post_event(host_event event)
{
    {
        std::lock_guard<std::mutex> lock(events_mutex);
        events.push_back(event);
    }
    chost_v1::post_event(event);
}

void recording_host::clear()
{
    std::lock_guard<std::mutex> lock(events_mutex);
    events.clear();
}

std::vector<host_event_type> recording_host::types() const
{
    std::lock_guard<std::mutex> lock(events_mutex);
    std::vector<host_event_type> result;
    for (const auto& e : events) result.push_back(e.type);
    return result;
}

std::size_t recording_host::count(host_event_type type) const
{
    std::lock_guard<std::mutex> lock(events_mutex);
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [type](const host_event& e) { return e.type == type; }));
}

}  // namespace zt1::fixtures
