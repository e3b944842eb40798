#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/iobject.h"
#include "framework/parameter_descriptor.h"

namespace zt1 {

class iparameter_v1 : public iobject, public std::enable_shared_from_this<iparameter_v1> {
public:
    ~iparameter_v1() override = default;
    bool query_interface(std::string name, void** out) override = 0;
    virtual std::string get_name() = 0;
    virtual object_id get_id() = 0;
    virtual parameter_kind get_kind() = 0;
    virtual void set_enabled(bool enabled) = 0;
    virtual bool is_enabled() = 0;
    virtual parameter_descriptor get_descriptor() = 0;
    virtual void set_descriptor(parameter_descriptor d, bool from_host) = 0;
    virtual parameter_descriptor get_previous_descriptor() = 0;
    virtual bool has_changed() = 0;
    virtual void reset_to_default() = 0;
    virtual bool is_unmodified() = 0;
    virtual bool has_default_value() = 0;
    virtual bool value_to_text(parameter_descriptor d, std::string& text, int precision) = 0;
    virtual bool value_from_text(std::string text, parameter_descriptor& d) = 0;
    virtual std::uint32_t get_flags() = 0;
};

// Told of parameter changes by the view base; no virtual destructor by design.
class iparameter_change_listener_v1 {
public:
    virtual void on_parameter_changed(std::shared_ptr<iparameter_v1> parameter, bool from_host) = 0;

protected:
    ~iparameter_change_listener_v1() = default;
};

}  // namespace zt1
