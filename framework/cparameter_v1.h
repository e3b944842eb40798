#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "framework/icomponent_v1.h"
#include "framework/ihost_v1.h"
#include "framework/iparameter_v1.h"

namespace zt1 {

// Everything of a parameter that does not depend on its kind, on one
// parameter_descriptor. set_descriptor is the one path by which a value changes.
// Host threads and the editor's thread read and set it at once: what changes
// is copied in and out under the parameter's own lock.
class cparameter_v1 : public iparameter_v1 {
public:
    // Takes the component's host now: a parameter made before the host is
    // attached never posts events.
    cparameter_v1(std::weak_ptr<icomponent_v1> component, std::string name, parameter_kind kind);

    bool query_interface(std::string name, void** out) override;
    std::string get_name() override;
    object_id get_id() override;
    parameter_kind get_kind() override;
    void set_enabled(bool enabled) override;
    bool is_enabled() override;
    parameter_descriptor get_descriptor() override;
    void set_descriptor(parameter_descriptor d, bool from_host) override;
    parameter_descriptor get_previous_descriptor() override;
    bool has_changed() override;
    void reset_to_default() override;
    bool is_unmodified() override;
    bool has_default_value() override;
    bool value_to_text(parameter_descriptor d, std::string& text, int precision) override;
    bool value_from_text(std::string text, parameter_descriptor& d) override;
    std::uint32_t get_flags() override;

protected:
    std::weak_ptr<icomponent_v1> component;
    // Guards current, previous, enabled and unmodified once the parameter is
    // shared (the kinds' constructors fill them before). Held only to copy
    // them: never while the host or the view is called, which may come back.
    mutable std::mutex state_mutex;
    parameter_descriptor current;
    parameter_descriptor previous;
    std::string name;
    object_id id;
    std::weak_ptr<ihost_v1> host;
    bool enabled = true;
    bool unmodified = true;
};

}  // namespace zt1
