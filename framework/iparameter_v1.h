#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/iobject.h"
#include "framework/parameter_descriptor.h"

namespace zt1 {

// One named, typed value of a component, owned by the component's parameter
// list from create_parameters to detach_host; others hold it for the length
// of a call. Set from the host's threads (adapters, state loads) and from the
// editor's thread (edits, undo, resets, presets), read from any thread, all
// at once: each call reads or replaces the descriptor whole, under a small
// lock of the parameter's own that is never held while it calls out (events,
// the view), so a reader never sees half of a change. Several values read
// one after another are not one snapshot: where that matters the adapter
// serialises (After Effects: aex_component_mutex in frame set-up, the
// parameter-change command and state loads). Nothing here throws by design;
// shared_from_this inside set_descriptor needs the parameter to be owned by
// a shared pointer.
class iparameter_v1 : public iobject, public std::enable_shared_from_this<iparameter_v1> {
public:
    ~iparameter_v1() override = default;
    bool query_interface(std::string name, void** out) override = 0;
    // Any thread: fixed at construction.
    virtual std::string get_name() = 0;
    virtual object_id get_id() = 0;
    virtual parameter_kind get_kind() = 0;
    // Nothing in the product disables a parameter; a change of the flag posts
    // event_enabled_changed on the caller's thread, and a disabled parameter
    // ignores every value change.
    virtual void set_enabled(bool enabled) = 0;
    virtual bool is_enabled() = 0;
    // Any thread: a whole copy.
    virtual parameter_descriptor get_descriptor() = 0;
    // The one way a value changes, on the caller's thread: clamps, ignores
    // invalid or disabled changes, posts event_value_from_host or
    // event_value_changed synchronously and, when the value changed, calls
    // the component's view's update_parameter on the same thread, with no
    // lock of the parameter held. Two threads setting at once each replace
    // the descriptor whole; their events and view calls may then come in
    // either order.
    virtual void set_descriptor(parameter_descriptor d, bool from_host) = 0;
    // Any thread: what the last accepted set_descriptor replaced, and whether it differed.
    virtual parameter_descriptor get_previous_descriptor() = 0;
    virtual bool has_changed() = 0;
    // Editor's thread (the preset manager's "no preset"): through set_descriptor.
    virtual void reset_to_default() = 0;
    virtual bool is_unmodified() = 0;
    virtual bool has_default_value() = 0;
    // Any thread (After Effects' popup labels). False, text untouched, for a
    // value this parameter would not take; false with "invalid" when it does
    // not format. Reading back: false for such a value or unreadable text,
    // and d is then not to be used.
    virtual bool value_to_text(parameter_descriptor d, std::string& text, int precision) = 0;
    virtual bool value_from_text(std::string text, parameter_descriptor& d) = 0;
    // Any thread: parameter_flag_hidden, parameter_flag_bypass; constant.
    virtual std::uint32_t get_flags() = 0;
};

// Told of parameter changes by the view base; no virtual destructor by design.
class iparameter_change_listener_v1 {
public:
    // From the view base's update_parameter, on its thread; may remove listeners.
    virtual void on_parameter_changed(std::shared_ptr<iparameter_v1> parameter, bool from_host) = 0;

protected:
    ~iparameter_change_listener_v1() = default;
};

}  // namespace zt1
