#pragma once
// The process-wide map from an instance's token to its instance record and
// component. Hosts create, render and destroy instances on different
// threads, so every lookup and change is made under one mutex; a render
// copies the shared pointers out and works without the lock.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <utility>

#include "framework/icomponent_v1.h"
#include "ofx_plugins/ofx_instance_data.h"

namespace zt1 {

class ofx_component_registry {
public:
    using entry = std::pair<std::shared_ptr<ofx_instance_data>, std::shared_ptr<icomponent_v1>>;

    ofx_component_registry();

    // Draws a token that is neither 0 nor held by a live instance, stores it in
    // the record and registers the pair under it.
    std::uint64_t insert(std::shared_ptr<ofx_instance_data> data, std::shared_ptr<icomponent_v1> component);
    std::optional<entry> find(std::uint64_t token) const;
    // The component is released after the lock, so its destructor never runs under it.
    bool erase(std::uint64_t token);
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::map<std::uint64_t, entry> entries_;
    std::mt19937_64 generator_;
};

// Lives until the module's static objects are destroyed at unload.
extern ofx_component_registry ofx_components;

}  // namespace zt1
