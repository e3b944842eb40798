#pragma once
#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

#include "framework/host_event.h"
#include "framework/icomponent_v1.h"

namespace zt1 {

// What a host object that writes values back to its host keeps of its
// component's parameters: which are enabled, and the indices of values
// changed in the editor, by undo or by reset, for the adapter to write back.
class parameter_change_tracker {
public:
    // Follows attach, value-changed and enabled-changed events.
    void track(icomponent_v1& component, const host_event& event);
    // The smallest queued parameter index, removed; -1 when none.
    std::int32_t pop_changed();
    // One bit per component parameter, true when enabled.
    std::vector<bool> enabled_bits() const;

private:
    // Guards both: the editor's thread writes them while a host thread reads.
    mutable std::mutex mutex;
    std::vector<bool> enabled;
    std::set<std::int32_t> pending;
};

}  // namespace zt1
