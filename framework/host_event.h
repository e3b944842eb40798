/*
 * Defines the integer codes for host event types and the event record that carries a type, a
 * parameter id and two optional images. The images are held as weak pointers, so an event does not
 * extend their lifetime and a reader must lock them before use.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "framework/object_id.h"

namespace zt1 {

class image;

using host_event_type = std::int32_t;
inline constexpr host_event_type event_attach = 0;
inline constexpr host_event_type event_detach = 1;
inline constexpr host_event_type event_value_from_host = 2;
inline constexpr host_event_type event_value_changed = 3;
inline constexpr host_event_type event_enabled_changed = 4;
inline constexpr host_event_type event_render_setup = 5;
inline constexpr host_event_type event_render = 6;
inline constexpr host_event_type event_render_setdown = 7;
inline constexpr host_event_type event_refresh = 8;
inline constexpr host_event_type event_reset = 9;
inline constexpr host_event_type event_unknown_parameter = 10;

// Passed by value; the images are only watched, never kept alive by an event.
struct host_event {
    // A default event is a refresh with no parameter.
    host_event_type type = event_refresh;
    object_id id = invalid_id;
    std::weak_ptr<image> first;
    std::weak_ptr<image> second;

    host_event() = default;
    // Both images default to empty, and the shared pointers convert to weak ones; after the images
    // are destroyed, lock yields empty.
    host_event(host_event_type t, object_id i, std::shared_ptr<image> source = nullptr,
               std::shared_ptr<image> result = nullptr)
        : type(t), id(i), first(source), second(result)
    {}
};

}  // namespace zt1
