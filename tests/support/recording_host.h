#pragma once
// A default host that remembers every event posted to it, in order, before
// passing it on as chost_v1 does. Any thread may post (the preview worker and
// the window thread do at once): the record is locked, and readers get a copy.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/chost_v1.h"

namespace zt1::test {

class recording_host : public chost_v1 {
public:
    using chost_v1::chost_v1;

    void post_event(host_event event) override;

    std::vector<host_event> events() const;
    std::vector<host_event_type> types() const;
    std::size_t count(host_event_type type) const;
    void clear();

private:
    mutable std::mutex record_mutex;
    std::vector<host_event> record;
};

}  // namespace zt1::test
