#pragma once
// A default host that remembers every event posted to it, in order, before
// passing it on as chost_v1 does. Any thread may post (a host thread, the
// preview worker and the editor's thread at once); read events while none does.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/chost_v1.h"

namespace zt1::fixtures {

class recording_host : public chost_v1 {
public:
    using chost_v1::chost_v1;

    void post_event(host_event event) override;

    std::vector<host_event_type> types() const;
    std::size_t count(host_event_type type) const;
    void clear();

    std::vector<host_event> events;

private:
    mutable std::mutex events_mutex;
};

}  // namespace zt1::fixtures
