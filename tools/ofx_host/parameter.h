#pragma once
// One host parameter: its property set, its current value, and values per
// time. Values per time come in two kinds, as hosts have them: keys (counted
// by paramGetNumKeys, set by paramSetValueAtTime) and host-driven values at a
// time that are not keys (set by the test, e.g. an animation the host bakes).
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ofx/ofx_param.h"
#include "tools/ofx_host/host_object.h"
#include "tools/ofx_host/property_set.h"

namespace zt1::ofxhost {

// How a parameter type passes its value through the variadic calls.
enum class value_kind { none, ints, doubles, text };
struct value_layout {
    value_kind kind = value_kind::none;
    int count = 0;
};
// The layout of a standard parameter type; nothing for an unknown type.
std::optional<value_layout> layout_of(const std::string& type);

struct param_value {
    std::vector<int> ints;
    std::vector<double> doubles;
    std::string text;
    bool operator==(const param_value&) const = default;
};

class parameter : public host_object {
public:
    static constexpr object_kind kind = object_kind::parameter;

    // A descriptor, with the standard properties of its type declared.
    parameter(std::string type, std::string name, value_layout layout);
    // An instance of a descriptor: a copy of its properties, its default as value.
    static std::unique_ptr<parameter> instance_of(const parameter& descriptor);

    OfxParamHandle handle() { return reinterpret_cast<OfxParamHandle>(static_cast<host_object*>(this)); }
    property_set& properties() { return properties_; }
    const std::string& type() const { return type_; }
    const std::string& name() const { return name_; }
    value_layout layout() const { return layout_; }
    bool is_instance() const { return instance_; }

    param_value value() const;
    void set_value(param_value v);
    // The key at or before the time (the first key before all keys), else a
    // value set for exactly that time, else the current value.
    param_value value_at(double time) const;
    void set_key(double time, param_value v);
    void set_value_at(double time, param_value v);
    std::vector<double> key_times() const;
    bool delete_key(double time);
    void delete_all_keys();

    // Convenience for tests.
    double real(int i = 0) const { return value().doubles.at(i); }
    int integer(int i = 0) const { return value().ints.at(i); }
    std::string text() const { return value().text; }
    void set_reals(std::vector<double> v);
    void set_ints(std::vector<int> v);
    void set_text(std::string v);

    // Stable storage for a string handed to the plug-in (valid until the next write).
    const char* plugin_text(std::optional<double> time);

private:
    parameter(const parameter& descriptor, bool);
    param_value default_value() const;

    std::string type_;
    std::string name_;
    value_layout layout_;
    bool instance_ = false;
    property_set properties_;
    mutable std::mutex mutex_;
    param_value current_;
    std::map<double, param_value> keys_;
    std::map<double, param_value> timed_;
    std::string text_out_;
};

}  // namespace zt1::ofxhost
