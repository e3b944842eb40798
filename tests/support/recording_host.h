#pragma once
// A default host that remembers every event posted to it, in order, before
// passing it on as chost_v1 does.
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/chost_v1.h"

namespace zt1::fixtures {

class recording_host : public chost_v1 {
public:
    using chost_v1::chost_v1;

    void post_event(host_event event) override;

    std::vector<host_event_type> types() const;
    std::size_t count(host_event_type type) const;
    void clear() { events.clear(); }

    std::vector<host_event> events;
};

}  // namespace zt1::fixtures
