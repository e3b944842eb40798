/*
 * Moves parameter values both ways between the component and the host's parameters, matching them
 * by name. ofx_read_params pulls each matched value into the component, then calls
 * ofx_write_changed_params, which drains the indices the ofx_host_interface queued and pushes each
 * such value back through ofx_write_param. Reads use the given time unless it is NaN; writes set a
 * key only when the host parameter already has keys and a time is given.
 */
#include "ofx_plugins/ofx_parameters.h"

#include <cmath>
#include <memory>

#include "framework/cparameter_boolean_v1.h"
#include "framework/cparameter_color_v1.h"
#include "framework/cparameter_continuous_v1.h"
#include "framework/cparameter_integral_v1.h"
#include "framework/float_narrowing.h"
#include "ofx_plugins/ofx_debug_line.h"
#include "ofx_plugins/ofx_globals.h"
#include "ofx_plugins/ofx_host_interface.h"

namespace zt1 {

namespace {

// Null when the host has no parameter of that name, and callers then skip the parameter.
OfxParamHandle host_parameter(OfxParamSetHandle set, const std::string& name)
{
    OfxParamHandle handle = nullptr;
    if (ofx_parameter_suite->paramGetHandle(set, name.c_str(), &handle, nullptr) != kOfxStatOK) return nullptr;
    return handle;
}

// The read of one value, current or at the time.
template <class... Out>
OfxStatus get_value(OfxParamHandle handle, double time, Out*... out)
{
    // The outputs are forwarded to the host's variadic getter, so their number and types must
    // match the parameter's kind.
    if (std::isnan(time)) return ofx_parameter_suite->paramGetValue(handle, out...);
    return ofx_parameter_suite->paramGetValueAtTime(handle, time, out...);
}

void report_write(const std::string& name, OfxStatus status)
{
    if (status != kOfxStatOK) ofx_debug_line("Writing parameter {0} failed with status {1}", name, status);
}

}  // namespace

// Parameters are taken by index from 0 up to the count, then looked up by name in the host's set;
// null ones and those without a host parameter are skipped.
OfxStatus ofx_read_params(OfxImageEffectHandle effect, const std::shared_ptr<icomponent_v1>& component, double time)
{
    OfxParamSetHandle set = nullptr;
    if (OfxStatus s = ofx_image_effect_suite->getParamSet(effect, &set); s != kOfxStatOK) return s;
    const std::int32_t count = component->get_parameter_count();
    for (std::int32_t i = 0; i < count; ++i) {
        auto parameter = component->get_parameter_by_index(i);
        if (!parameter) continue;
        if (OfxParamHandle handle = host_parameter(set, parameter->get_name())) ofx_read_param(parameter, handle, time);
    }
    // Whatever changes are queued by now go back as current values, never keys, because NaN is
    // passed whatever time was given.
    ofx_write_changed_params(effect, component, NAN);
    return kOfxStatOK;
}

// Each kind is cast to its typed class; a failed cast or an unlisted kind leaves the parameter
// untouched.
void ofx_read_param(const std::shared_ptr<iparameter_v1>& parameter, OfxParamHandle handle, double time)
{
    // A failed read leaves the component's value as it is.
    switch (parameter->get_kind()) {
    case parameter_kind_continuous: {
        double value = 0.0;
        auto typed = std::dynamic_pointer_cast<cparameter_continuous_v1>(parameter);
        if (typed && get_value(handle, time, &value) == kOfxStatOK) typed->set_value(narrow_to_float(value), true);
        break;
    }
    case parameter_kind_integral: {
        int value = 0;
        auto typed = std::dynamic_pointer_cast<cparameter_integral_v1>(parameter);
        if (typed && get_value(handle, time, &value) == kOfxStatOK) typed->set_value(value, true);
        break;
    }
    case parameter_kind_boolean: {
        int value = 0;
        auto typed = std::dynamic_pointer_cast<cparameter_boolean_v1>(parameter);
        // Any nonzero host value counts as true.
        if (typed && get_value(handle, time, &value) == kOfxStatOK) typed->set_value(value != 0, true);
        break;
    }
    case parameter_kind_colour: {
        double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
        auto typed = std::dynamic_pointer_cast<cparameter_color_v1>(parameter);
        // The host gives red, green, blue, alpha; the value handed to the component lists alpha
        // first.
        if (typed && get_value(handle, time, &r, &g, &b, &a) == kOfxStatOK)
            typed->set_value({narrow_to_float(a), narrow_to_float(r), narrow_to_float(g), narrow_to_float(b)}, true);
        break;
    }
    default: break;
    }
}

OfxStatus ofx_write_changed_params(OfxImageEffectHandle effect, const std::shared_ptr<icomponent_v1>& component,
                                   double time)
{
    OfxParamSetHandle set = nullptr;
    // Both failures give kOfxStatErrValue: no parameter set, or a host that is not an
    // ofx_host_interface and so has no change queue.
    if (ofx_image_effect_suite->getParamSet(effect, &set) != kOfxStatOK) return kOfxStatErrValue;
    auto host = std::dynamic_pointer_cast<ofx_host_interface>(component->get_host());
    if (!host) return kOfxStatErrValue;
    // Each pop removes the smallest index, so values are written in rising index order and the
    // loop ends when the queue is empty and -1 comes back.
    for (std::int32_t index = host->pop_changed_parameter(); index != -1; index = host->pop_changed_parameter()) {
        auto parameter = component->get_parameter_by_index(index);
        if (!parameter) continue;
        if (OfxParamHandle handle = host_parameter(set, parameter->get_name()))
            ofx_write_param(parameter, handle, time);
    }
    return kOfxStatOK;
}

void ofx_write_param(const std::shared_ptr<iparameter_v1>& parameter, OfxParamHandle handle, double time)
{
    // If counting keys fails, keys stays 0 and the current value is set.
    unsigned int keys = 0;
    ofx_parameter_suite->paramGetNumKeys(handle, &keys);
    // For example, 3 keys and time 12 set a key at 12; the same parameter with time NaN, or one
    // with no keys, gets its current value set.
    const bool at_time = keys > 0 && !std::isnan(time);
    if (at_time) ofx_debug_line("Setting keypoint, because parameter has keypoints activated!");
    auto set = [&](auto... values) {
        return at_time ? ofx_parameter_suite->paramSetValueAtTime(handle, time, values...)
                       : ofx_parameter_suite->paramSetValue(handle, values...);
    };
    const parameter_descriptor d = parameter->get_descriptor();
    OfxStatus status = kOfxStatOK;
    switch (d.kind) {
    // Cast to double, the type the host's setter reads for this kind.
    case parameter_kind_continuous: status = set(static_cast<double>(d.value.f)); break;
    case parameter_kind_integral: status = set(static_cast<int>(d.value.i)); break;
    case parameter_kind_boolean: status = set(d.value.b != 0 ? 1 : 0); break;
    case parameter_kind_colour:
        status = set(static_cast<double>(d.value.c.r), static_cast<double>(d.value.c.g),
                     static_cast<double>(d.value.c.b), static_cast<double>(d.value.c.a));
        break;
    default: break;
    }
    report_write(parameter->get_name(), status);
}

}  // namespace zt1
