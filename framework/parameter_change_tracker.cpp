/*
 * Keeps two records of a component's parameters, both indexed by parameter position: an enabled
 * flag per parameter and a set of changed indices. track fills them from host events, and
 * pop_changed drains the set one index at a time. The component is queried before the mutex is
 * taken, so the lock covers only the two containers.
 */
#include "framework/parameter_change_tracker.h"

namespace zt1 {

namespace {

// Linear search by id; -1 for an unknown id makes track ignore the event.
std::int32_t index_of(icomponent_v1& component, object_id id)
{
    const std::int32_t count = component.get_parameter_count();
    for (std::int32_t i = 0; i < count; ++i) {
        auto p = component.get_parameter_by_index(i);
        if (p && p->get_id() == id) return i;
    }
    return -1;
}

}  // namespace

void parameter_change_tracker::track(icomponent_v1& component, const host_event& event)
{
    switch (event.type) {
    case event_attach: {
        // The component is asked outside the lock; only the bits are written under it.
        const std::int32_t count = component.get_parameter_count();
        // A negative count gives an empty vector rather than a huge allocation.
        std::vector<bool> bits(static_cast<std::size_t>(count < 0 ? 0 : count), false);
        for (std::int32_t i = 0; i < count; ++i) {
            auto p = component.get_parameter_by_index(i);
            bits[static_cast<std::size_t>(i)] = p && p->is_enabled();
        }
        std::lock_guard lock(mutex);
        // Attach replaces every bit, so parameters gone since the last attach drop out.
        enabled = std::move(bits);
        break;
    }
    case event_value_changed:
        if (const std::int32_t i = index_of(component, event.id); i >= 0) {
            std::lock_guard lock(mutex);
            // The set ignores duplicates: a value changed five times before a pop is queued once.
            pending.insert(i);
        }
        break;
    case event_enabled_changed:
        if (const std::int32_t i = index_of(component, event.id); i >= 0) {
            auto p = component.get_parameter_by_index(i);
            const bool on = p && p->is_enabled();
            const auto at = static_cast<std::size_t>(i);
            std::lock_guard lock(mutex);
            // An enabled change can arrive before any attach; index 3 then grows the vector to
            // four bits, the first three false.
            if (at >= enabled.size()) enabled.resize(at + 1, false);
            enabled[at] = on;
        }
        break;
    default: break;
    }
}

std::vector<bool> parameter_change_tracker::enabled_bits() const
{
    std::lock_guard lock(mutex);
    return enabled;
}

std::int32_t parameter_change_tracker::pop_changed()
{
    std::lock_guard lock(mutex);
    if (pending.empty()) return -1;
    // The set is ordered, so begin is the smallest: pending {5, 2} pops 2, then 5, then -1.
    const std::int32_t smallest = *pending.begin();
    pending.erase(pending.begin());
    return smallest;
}

}  // namespace zt1
