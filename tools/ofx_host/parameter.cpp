/*
 * Describes a parameter's value shape by type, declares the standard properties for that type, and
 * stores its value three ways under mutex_: a current value, values set for exact times, and
 * keyframes. value_at gives keyframes precedence, then an exact timed value, then the current
 * value. An instance copies its descriptor's properties, so defaults set on the descriptor become
 * the instance's starting value.
 */
#include "tools/ofx_host/parameter.h"

#include <cfloat>
#include <climits>
#include <initializer_list>

namespace zt1::ofxhost {

std::optional<value_layout> layout_of(const std::string& type)
{
    // Each type maps to a component kind and count; for example RGB is three doubles and Boolean
    // and Choice are each one int.
    static const std::map<std::string, value_layout> layouts = {
        {kOfxParamTypeInteger, {value_kind::ints, 1}},     {kOfxParamTypeBoolean, {value_kind::ints, 1}},
        {kOfxParamTypeChoice, {value_kind::ints, 1}},      {kOfxParamTypeInteger2D, {value_kind::ints, 2}},
        {kOfxParamTypeInteger3D, {value_kind::ints, 3}},   {kOfxParamTypeDouble, {value_kind::doubles, 1}},
        {kOfxParamTypeDouble2D, {value_kind::doubles, 2}}, {kOfxParamTypeDouble3D, {value_kind::doubles, 3}},
        {kOfxParamTypeRGB, {value_kind::doubles, 3}},      {kOfxParamTypeRGBA, {value_kind::doubles, 4}},
        {kOfxParamTypeString, {value_kind::text, 1}},      {kOfxParamTypeCustom, {value_kind::text, 1}},
        {kOfxParamTypePushButton, {value_kind::none, 0}},  {kOfxParamTypeGroup, {value_kind::none, 0}},
        {kOfxParamTypePage, {value_kind::none, 0}},
    };
    auto it = layouts.find(type);
    // Unknown types give nullopt, which param_set::define turns into kOfxStatErrUnknown.
    if (it == layouts.end()) return std::nullopt;
    return it->second;
}

namespace {

bool one_of(const std::string& type, std::initializer_list<const char*> types)
{
    for (const char* t : types)
        if (type == t) return true;
    return false;
}

}  // namespace

// Only the properties the standard defines for the type are declared: a
// strict host answers kOfxStatErrUnknown to a plug-in that sets any other.
parameter::parameter(std::string type, std::string name, value_layout layout)
    : host_object(kind)
    , type_(std::move(type))
    , name_(std::move(name))
    , layout_(layout)
    , properties_("parameter " + name_)
{
    auto& p = properties_;
    // Every parameter.
    p.declare_string(kOfxPropType, {kOfxTypeParameter});
    p.declare_string(kOfxPropName, {name_});
    p.declare_string(kOfxPropLabel, {name_});
    p.declare_string(kOfxPropShortLabel, {name_});
    p.declare_string(kOfxPropLongLabel, {name_});
    p.declare_string(kOfxParamPropType, {type_});
    p.declare_int(kOfxParamPropSecret, {0});
    p.declare_string(kOfxParamPropHint, {""});
    p.declare_string(kOfxParamPropScriptName, {name_});
    p.declare_string(kOfxParamPropParent, {""});
    p.declare_int(kOfxParamPropEnabled, {1});
    p.declare_pointer(kOfxParamPropDataPtr, {nullptr});
    p.declare_string(kOfxPropIcon, {"", ""});
    // Group, Page and PushButton hold no value, so none of the value properties below are declared
    // and current_ comes out empty.
    if (one_of(type_, {kOfxParamTypeGroup, kOfxParamTypePage, kOfxParamTypePushButton})) {
        current_ = default_value();
        return;
    }

    // Every parameter that holds a value.
    const auto n = static_cast<std::size_t>(layout_.count);
    switch (layout_.kind) {
    // One zero per component, so Double2D starts at {0, 0} and RGBA at {0, 0, 0, 0}.
    case value_kind::doubles: p.declare_double(kOfxParamPropDefault, std::vector<double>(n, 0.0)); break;
    case value_kind::ints: p.declare_int(kOfxParamPropDefault, std::vector<int>(n, 0)); break;
    case value_kind::text: p.declare_string(kOfxParamPropDefault, {""}); break;
    case value_kind::none: break;
    }
    // String and Custom parameters, the text kinds, are declared as not animating.
    p.declare_int(kOfxParamPropAnimates, {layout_.kind == value_kind::text ? 0 : 1});
    p.declare_int(kOfxParamPropIsAnimating, {0});
    p.declare_int(kOfxParamPropIsAutoKeying, {0});
    p.declare_int(kOfxParamPropPersistant, {1});
    p.declare_int(kOfxParamPropEvaluateOnChange, {1});
    p.declare_int(kOfxParamPropPluginMayWrite, {0});
    p.declare_string(kOfxParamPropCacheInvalidation, {kOfxParamInvalidateValueChange});
    p.declare_int(kOfxParamPropCanUndo, {1});

    // Numeric parameters: integers, doubles and colours.
    const bool integers = one_of(type_, {kOfxParamTypeInteger, kOfxParamTypeInteger2D, kOfxParamTypeInteger3D});
    const bool doubles = one_of(type_, {kOfxParamTypeDouble, kOfxParamTypeDouble2D, kOfxParamTypeDouble3D});
    const bool colours = one_of(type_, {kOfxParamTypeRGB, kOfxParamTypeRGBA});
    // Boolean and Choice are not in this list, so they get no minimum or maximum.
    if (integers) {
        p.declare_int(kOfxParamPropMin, std::vector<int>(n, INT_MIN));
        p.declare_int(kOfxParamPropMax, std::vector<int>(n, INT_MAX));
        p.declare_int(kOfxParamPropDisplayMin, std::vector<int>(n, INT_MIN));
        p.declare_int(kOfxParamPropDisplayMax, std::vector<int>(n, INT_MAX));
    }
    if (doubles || colours) {
        p.declare_double(kOfxParamPropMin, std::vector<double>(n, -DBL_MAX));
        p.declare_double(kOfxParamPropMax, std::vector<double>(n, DBL_MAX));
        p.declare_double(kOfxParamPropDisplayMin, std::vector<double>(n, -DBL_MAX));
        p.declare_double(kOfxParamPropDisplayMax, std::vector<double>(n, DBL_MAX));
        p.declare_double(kOfxParamPropIncrement, {1.0});
        p.declare_int(kOfxParamPropDigits, {2});
    }
    if (doubles) p.declare_string(kOfxParamPropDoubleType, {kOfxParamDoubleTypePlain});
    // Only multi-component numeric types get dimension labels, one empty label each: two for
    // Double2D, three for RGB.
    if (n > 1 && (integers || doubles || colours))
        p.declare_string(kOfxParamPropDimensionLabel, std::vector<std::string>(n, ""));
    if (type_ == kOfxParamTypeChoice) p.declare_string(kOfxParamPropChoiceOption, {}, false);
    if (type_ == kOfxParamTypeString) p.declare_string(kOfxParamPropStringMode, {kOfxParamStringIsSingleLine});
    // Must follow the declaration of kOfxParamPropDefault, which default_value reads.
    current_ = default_value();
}

// The bool argument only selects this overload; the copied properties carry any default the
// plug-in set on the descriptor, and the new instance has no keys or timed values.
parameter::parameter(const parameter& descriptor, bool)
    : host_object(kind)
    , type_(descriptor.type_)
    , name_(descriptor.name_)
    , layout_(descriptor.layout_)
    , instance_(true)
    , properties_(descriptor.properties_)
{
    current_ = default_value();
}

std::unique_ptr<parameter> parameter::instance_of(const parameter& descriptor)
{
    return std::unique_ptr<parameter>(new parameter(descriptor, true));
}

param_value parameter::default_value() const
{
    param_value v;
    switch (layout_.kind) {
    // Read from the property each time, so the value reflects the default as it stands when this
    // is called.
    case value_kind::ints: v.ints = properties_.ints(kOfxParamPropDefault); break;
    case value_kind::doubles: v.doubles = properties_.doubles(kOfxParamPropDefault); break;
    case value_kind::text: v.text = properties_.string(kOfxParamPropDefault); break;
    case value_kind::none: break;
    }
    return v;
}

param_value parameter::value() const
{
    // Values may be read and written from the multi-thread suite's threads, so every access holds
    // mutex_.
    std::lock_guard lock(mutex_);
    return current_;
}

void parameter::set_value(param_value v)
{
    std::lock_guard lock(mutex_);
    current_ = std::move(v);
}

param_value parameter::value_at(double time) const
{
    std::lock_guard lock(mutex_);
    if (!keys_.empty()) {
        auto it = keys_.upper_bound(time);
        // Example: keys at 0 and 10 give the time-0 value for any time below 10, including -3
        // before the first key, and the time-10 value from 10 on.
        return it == keys_.begin() ? it->second : std::prev(it)->second;
    }
    // Timed values match only their exact time and are ignored once any key exists.
    auto timed = timed_.find(time);
    return timed != timed_.end() ? timed->second : current_;
}

void parameter::set_key(double time, param_value v)
{
    std::lock_guard lock(mutex_);
    // A key at an existing time replaces the value there.
    keys_[time] = std::move(v);
}

void parameter::set_value_at(double time, param_value v)
{
    std::lock_guard lock(mutex_);
    timed_[time] = std::move(v);
}

std::vector<double> parameter::key_times() const
{
    std::lock_guard lock(mutex_);
    std::vector<double> times;
    for (const auto& [t, v] : keys_) times.push_back(t);
    return times;
}

bool parameter::delete_key(double time)
{
    std::lock_guard lock(mutex_);
    return keys_.erase(time) != 0;
}

void parameter::delete_all_keys()
{
    std::lock_guard lock(mutex_);
    keys_.clear();
}

// Each setter replaces the whole value, leaving the other two fields empty.
void parameter::set_reals(std::vector<double> v) { set_value(param_value{{}, std::move(v), {}}); }
void parameter::set_ints(std::vector<int> v) { set_value(param_value{std::move(v), {}, {}}); }
void parameter::set_text(std::string v) { set_value(param_value{{}, {}, std::move(v)}); }

const char* parameter::plugin_text(std::optional<double> time)
{
    // Fetched before taking the lock here, because value() and value_at() take mutex_ themselves.
    param_value v = time ? value_at(*time) : value();
    std::lock_guard lock(mutex_);
    // Kept in text_out_ so the returned pointer stays valid until the next plugin_text call on
    // this parameter.
    text_out_ = std::move(v.text);
    return text_out_.c_str();
}

}  // namespace zt1::ofxhost
