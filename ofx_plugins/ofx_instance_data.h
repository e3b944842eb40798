#pragma once
// What the host keeps of one effect instance: the address of this record is
// the instance's "OfxPropInstanceData".
#include <atomic>
#include <cstdint>

namespace zt1 {

struct ofx_instance_data {
    std::uint64_t token = 0;
    // Set by the "Open GUI" button on the host's UI thread, cleared by the next render on a render thread.
    std::atomic<bool> open_gui_requested{false};
};

}  // namespace zt1
