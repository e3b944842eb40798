#pragma once
// Every live instance's component by its 64-bit instance id. The registry is
// the components' only owner; duplicated instances carry the same id and so
// share one component. Guarded by its own mutex, which is always taken last
// (after aex_component_mutex) and never held while a component is called.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <random>

#include "framework/icomponent_v1.h"

namespace zt1 {

class aex_component_registry {
public:
    static aex_component_registry& instance();

    std::shared_ptr<icomponent_v1> find(std::uint64_t id) const;
    // Stores under a fresh id that no live instance has, drawn from a seeded
    // generator, and returns the id.
    std::uint64_t add_new(std::shared_ptr<icomponent_v1> component);
    // Stores under `id` unless it is taken; returns the component then
    // registered for it.
    std::shared_ptr<icomponent_v1> add(std::uint64_t id, std::shared_ptr<icomponent_v1> component);
    // Removes and returns the entry with the smallest id; empty when none.
    std::shared_ptr<icomponent_v1> take_first();

private:
    // Tests of collisions seed the generator through it; shipped code has none.
    friend struct aex_component_registry_seeding;

    aex_component_registry();

    mutable std::mutex mutex_;
    std::map<std::uint64_t, std::shared_ptr<icomponent_v1>> entries_;
    std::mt19937_64 generator_;
};

}  // namespace zt1
