/*
 * Keeps the process-wide registry of components under 64-bit ids. A single lazily built instance
 * holds an ordered map and a 64-bit Mersenne Twister seeded once, and each member takes the
 * registry mutex for its whole body.
 */
#include "aex_plugins/aex_component_registry.h"

#include <chrono>
#include <thread>

namespace zt1 {

namespace {

// Two sessions must not draw the same ids: mix the system's entropy with
// the clock and the process, in case the entropy source is poor.
std::uint64_t session_seed()
{
    std::random_device device;
    // Two draws fill the high and low halves before the clock and the thread id are mixed in.
    std::uint64_t seed = (std::uint64_t(device()) << 32) ^ device();
    seed ^= std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    seed ^= std::uint64_t(std::hash<std::thread::id>{}(std::this_thread::get_id())) << 1;
    return seed;
}

}  // namespace

aex_component_registry& aex_component_registry::instance()
{
    // A function-local static, built once on first use even when several threads reach it
    // together.
    static aex_component_registry registry;
    return registry;
}

aex_component_registry::aex_component_registry() : generator_(session_seed()) {}

std::shared_ptr<icomponent_v1> aex_component_registry::find(std::uint64_t id) const
{
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second;
}

std::uint64_t aex_component_registry::add_new(std::shared_ptr<icomponent_v1> component)
{
    std::lock_guard lock(mutex_);
    std::uint64_t id = generator_();
    while (entries_.count(id)) id = generator_();
    entries_.emplace(id, std::move(component));
    return id;
}

std::shared_ptr<icomponent_v1> aex_component_registry::add(std::uint64_t id, std::shared_ptr<icomponent_v1> component)
{
    std::lock_guard lock(mutex_);
    // emplace leaves an existing entry alone; the returned pointer is then the component already
    // stored, not the one passed in.
    return entries_.emplace(id, std::move(component)).first->second;
}

std::shared_ptr<icomponent_v1> aex_component_registry::take_first()
{
    std::lock_guard lock(mutex_);
    if (entries_.empty()) return nullptr;
    // extract takes the node with the smallest key out of the map, so the component is moved out
    // rather than copied.
    auto node = entries_.extract(entries_.begin());
    return std::move(node.mapped());
}

}  // namespace zt1
