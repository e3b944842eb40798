/*
 * Defines the process-wide registry of OpenFX instances. A token seeds nothing itself but is drawn
 * from a seeded 64-bit generator, and each insert, find and erase runs under one mutex.
 */
#include "ofx_plugins/ofx_component_registry.h"

#include <chrono>

namespace zt1 {

namespace {

// Two 32-bit draws from random_device form 64 bits, which are mixed with the steady clock's count.
std::uint64_t seed()
{
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32 | device()) ^ now;
}

}  // namespace

ofx_component_registry ofx_components;

ofx_component_registry::ofx_component_registry() : generator_(seed()) {}

std::uint64_t ofx_component_registry::insert(std::shared_ptr<ofx_instance_data> data,
                                             std::shared_ptr<icomponent_v1> component)
{
    std::lock_guard lock(mutex_);
    std::uint64_t token = 0;
    while (token == 0 || entries_.count(token) != 0) token = generator_();
    // The record learns its token before it is stored.
    data->token = token;
    entries_[token] = {std::move(data), std::move(component)};
    return token;
}

std::optional<ofx_component_registry::entry> ofx_component_registry::find(std::uint64_t token) const
{
    std::lock_guard lock(mutex_);
    auto it = entries_.find(token);
    if (it == entries_.end()) return std::nullopt;
    // The entry's shared pointers are copied, so the caller keeps both objects alive even if the
    // token is erased meanwhile.
    return it->second;
}

bool ofx_component_registry::erase(std::uint64_t token)
{
    // Declared outside the locked block, so the moved-out pointers are destroyed only at return,
    // after the lock is released.
    entry released;
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(token);
        if (it == entries_.end()) return false;
        released = std::move(it->second);
        entries_.erase(it);
    }
    return true;
}

std::size_t ofx_component_registry::size() const
{
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace zt1
