/*
 * Implements every entry of the parameter suite as a plain C-callable function and gathers them
 * into one constant table that parameter_suite() hands out. Each call turns its handle back into a
 * param_set or parameter with from_handle and answers kOfxStatErrBadHandle when that fails; most
 * calls first write a line to the current host's call log, so refused calls are logged too. Get
 * calls push a value out through the pointers in the variadic list with write_out, and set calls
 * pull one in with read_in; both follow the parameter's value_layout. Timed reads go through
 * parameter::value_at and key calls through key_times.
 */
#include "tools/ofx_host/parameter_suite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdarg>
#include <optional>

#include "tools/ofx_host/param_set.h"
#include "tools/ofx_host/plugin_host.h"

namespace zt1::ofxhost {
namespace {

// Dereferences plugin_host::current() as it is, so each suite function here needs a live
// plugin_host.
plugin_host& host() { return *plugin_host::current(); }

// Lets the log line be written before the null check, with "(bad)" standing for a handle that did
// not resolve.
std::string name_of(const parameter* p) { return p ? p->name() : "(bad)"; }

// Writes a value through the pointers a get call passed.
OfxStatus write_out(parameter& p, const param_value& v, std::optional<double> time, va_list args)
{
    // Takes one pointer per component from the list, so a layout of kind doubles and count 3
    // consumes three double* arguments; a null pointer stops with kOfxStatErrValue after the
    // earlier components were already written.
    const auto layout = p.layout();
    switch (layout.kind) {
    case value_kind::ints:
        for (int i = 0; i < layout.count; ++i) {
            int* out = va_arg(args, int*);
            if (!out) return kOfxStatErrValue;
            *out = v.ints.at(i);
        }
        return kOfxStatOK;
    case value_kind::doubles:
        for (int i = 0; i < layout.count; ++i) {
            double* out = va_arg(args, double*);
            if (!out) return kOfxStatErrValue;
            *out = v.doubles.at(i);
        }
        return kOfxStatOK;
    // Text hands out the parameter's own storage rather than copying, and passes the time on so
    // the string is the one for that time; the pointer lasts until the parameter's next text
    // write.
    case value_kind::text: {
        char** out = va_arg(args, char**);
        if (!out) return kOfxStatErrValue;
        *out = const_cast<char*>(p.plugin_text(time));
        return kOfxStatOK;
    }
    // A layout of kind none has no calling convention, so falls through to kOfxStatErrUnsupported.
    case value_kind::none: break;
    }
    return kOfxStatErrUnsupported;
}

// Reads a value from the arguments of a set call.
std::optional<param_value> read_in(const parameter& p, va_list args)
{
    // Reads arguments by value in the layout's order; a float passed through the ellipsis arrives
    // promoted to double, which is why the doubles branch reads double.
    const auto layout = p.layout();
    param_value v;
    switch (layout.kind) {
    case value_kind::ints:
        for (int i = 0; i < layout.count; ++i) v.ints.push_back(va_arg(args, int));
        return v;
    case value_kind::doubles:
        for (int i = 0; i < layout.count; ++i) v.doubles.push_back(va_arg(args, double));
        return v;
    case value_kind::text: {
        const char* text = va_arg(args, const char*);
        // A null string becomes an empty text rather than failing the set.
        v.text = text ? text : "";
        return v;
    }
    case value_kind::none: break;
    }
    // Only a kind of none lands here, and the set calls turn this nullopt into
    // kOfxStatErrUnsupported.
    return std::nullopt;
}

OfxStatus param_define(OfxParamSetHandle handle, const char* type, const char* name, OfxPropertySetHandle* properties)
{
    auto* set = from_handle<param_set>(handle);
    host().log().add(fmt::format("paramDefine {} {}", type ? type : "(null)", name ? name : "(null)"));
    if (!set) return kOfxStatErrBadHandle;
    const auto& refused = host().config().refused_definitions;
    // A name listed in the config's refused_definitions is rejected before the set sees it; a null
    // name skips this check and goes on to define.
    if (name && std::find(refused.begin(), refused.end(), name) != refused.end()) return kOfxStatErrUnknown;
    parameter* defined = nullptr;
    OfxStatus status = set->define(type, name, &defined);
    // The property handle is written only on success, so a failed define leaves the caller's
    // pointer untouched.
    if (status == kOfxStatOK && properties) *properties = defined->properties().handle();
    return status;
}

OfxStatus param_get_handle(OfxParamSetHandle handle, const char* name, OfxParamHandle* param,
                           OfxPropertySetHandle* properties)
{
    auto* set = from_handle<param_set>(handle);
    host().log().add(fmt::format("paramGetHandle {}", name ? name : "(null)"));
    if (!set || !param) return kOfxStatErrBadHandle;
    // A null name counts as not found, giving kOfxStatErrUnknown rather than a bad handle.
    parameter* found = name ? set->find(name) : nullptr;
    if (!found) return kOfxStatErrUnknown;
    *param = found->handle();
    if (properties) *properties = found->properties().handle();
    return kOfxStatOK;
}

OfxStatus param_set_get_property_set(OfxParamSetHandle handle, OfxPropertySetHandle* properties)
{
    auto* set = from_handle<param_set>(handle);
    if (!set || !properties) return kOfxStatErrBadHandle;
    *properties = set->properties().handle();
    return kOfxStatOK;
}

OfxStatus param_get_property_set(OfxParamHandle handle, OfxPropertySetHandle* properties)
{
    auto* p = from_handle<parameter>(handle);
    if (!p || !properties) return kOfxStatErrBadHandle;
    *properties = p->properties().handle();
    return kOfxStatOK;
}

OfxStatus param_get_value(OfxParamHandle handle, ...)
{
    auto* p = from_handle<parameter>(handle);
    host().log().add(fmt::format("paramGetValue {}", name_of(p)));
    if (!p) return kOfxStatErrBadHandle;
    va_list args;
    va_start(args, handle);
    // No time is passed, so text comes from the current value, not a timed one.
    OfxStatus status = write_out(*p, p->value(), std::nullopt, args);
    va_end(args);
    return status;
}

OfxStatus param_get_value_at_time(OfxParamHandle handle, OfxTime time, ...)
{
    auto* p = from_handle<parameter>(handle);
    host().log().add(fmt::format("paramGetValueAtTime {} {}", name_of(p), time));
    if (!p) return kOfxStatErrBadHandle;
    va_list args;
    va_start(args, time);
    // value_at prefers a key at or before the time, then a value set for exactly that time, then
    // the current value.
    OfxStatus status = write_out(*p, p->value_at(time), time, args);
    va_end(args);
    return status;
}

// Values here are steps between keys: the slope is zero.
OfxStatus param_get_derivative(OfxParamHandle handle, OfxTime time, ...)
{
    auto* p = from_handle<parameter>(handle);
    host().log().add(fmt::format("paramGetDerivative {} {}", name_of(p), time));
    if (!p) return kOfxStatErrBadHandle;
    // Only double-valued types have a derivative here; the result is one zero per component.
    if (p->layout().kind != value_kind::doubles) return kOfxStatErrUnsupported;
    param_value zero;
    zero.doubles.assign(p->layout().count, 0.0);
    va_list args;
    va_start(args, time);
    OfxStatus status = write_out(*p, zero, time, args);
    va_end(args);
    return status;
}

OfxStatus param_get_integral(OfxParamHandle handle, OfxTime time1, OfxTime time2, ...)
{
    auto* p = from_handle<parameter>(handle);
    host().log().add(fmt::format("paramGetIntegral {} {} {}", name_of(p), time1, time2));
    if (!p) return kOfxStatErrBadHandle;
    if (p->layout().kind != value_kind::doubles) return kOfxStatErrUnsupported;
    // The value at time1 is held constant over the span: a value of 2.0 with time1 10 and time2 15
    // yields 2.0 × 5 = 10.0, and swapping the times yields -10.0.
    param_value v = p->value_at(time1);
    for (double& d : v.doubles) d *= (time2 - time1);
    va_list args;
    va_start(args, time2);
    OfxStatus status = write_out(*p, v, time1, args);
    va_end(args);
    return status;
}

OfxStatus param_set_value(OfxParamHandle handle, ...)
{
    auto* p = from_handle<parameter>(handle);
    host().log().add(fmt::format("paramSetValue {}", name_of(p)));
    // Descriptors take no values, so a set on one reports a bad handle just as a null handle does.
    if (!p || !p->is_instance()) return kOfxStatErrBadHandle;
    va_list args;
    va_start(args, handle);
    auto v = read_in(*p, args);
    va_end(args);
    if (!v) return kOfxStatErrUnsupported;
    p->set_value(std::move(*v));
    return kOfxStatOK;
}

OfxStatus param_set_value_at_time(OfxParamHandle handle, OfxTime time, ...)
{
    auto* p = from_handle<parameter>(handle);
    host().log().add(fmt::format("paramSetValueAtTime {} {}", name_of(p), time));
    if (!p || !p->is_instance()) return kOfxStatErrBadHandle;
    va_list args;
    va_start(args, time);
    auto v = read_in(*p, args);
    va_end(args);
    if (!v) return kOfxStatErrUnsupported;
    // This makes a key, which paramGetNumKeys then counts; values at a time that are not keys are
    // set only by the test through set_value_at.
    p->set_key(time, std::move(*v));
    return kOfxStatOK;
}

OfxStatus param_get_num_keys(OfxParamHandle handle, unsigned int* count)
{
    auto* p = from_handle<parameter>(handle);
    host().log().add(fmt::format("paramGetNumKeys {}", name_of(p)));
    if (!p || !count) return kOfxStatErrBadHandle;
    *count = static_cast<unsigned int>(p->key_times().size());
    return kOfxStatOK;
}

OfxStatus param_get_key_time(OfxParamHandle handle, unsigned int nth, OfxTime* time)
{
    auto* p = from_handle<parameter>(handle);
    if (!p || !time) return kOfxStatErrBadHandle;
    auto times = p->key_times();
    // nth is an index into key_times as returned; an index past the end gives kOfxStatErrBadIndex.
    if (nth >= times.size()) return kOfxStatErrBadIndex;
    *time = times[nth];
    return kOfxStatOK;
}

OfxStatus param_get_key_index(OfxParamHandle handle, OfxTime time, int direction, int* index)
{
    auto* p = from_handle<parameter>(handle);
    if (!p || !index) return kOfxStatErrBadHandle;
    auto times = p->key_times();
    // With keys at 0, 10 and 20 and time 10: direction 0 gives index 1, a positive direction gives
    // 2 (the first key after), and a negative one gives 0 (the last key before).
    for (int i = 0; i < static_cast<int>(times.size()); ++i) {
        if (direction == 0 && times[i] == time) return *index = i, kOfxStatOK;
        if (direction > 0 && times[i] > time) return *index = i, kOfxStatOK;
    }
    if (direction < 0)
        for (int i = static_cast<int>(times.size()) - 1; i >= 0; --i)
            if (times[i] < time) return *index = i, kOfxStatOK;
    // No matching key in the chosen direction gives kOfxStatFailed.
    return kOfxStatFailed;
}

OfxStatus param_delete_key(OfxParamHandle handle, OfxTime time)
{
    auto* p = from_handle<parameter>(handle);
    if (!p) return kOfxStatErrBadHandle;
    // Deleting where no key sits reports kOfxStatErrBadIndex.
    return p->delete_key(time) ? kOfxStatOK : kOfxStatErrBadIndex;
}

OfxStatus param_delete_all_keys(OfxParamHandle handle)
{
    auto* p = from_handle<parameter>(handle);
    if (!p) return kOfxStatErrBadHandle;
    p->delete_all_keys();
    return kOfxStatOK;
}

OfxStatus param_copy(OfxParamHandle to, OfxParamHandle from, OfxTime offset, const OfxRangeD*)
{
    auto* target = from_handle<parameter>(to);
    auto* source = from_handle<parameter>(from);
    if (!target || !source) return kOfxStatErrBadHandle;
    // Only same-typed parameters copy; the range argument is not read, so all keys are copied.
    if (target->type() != source->type()) return kOfxStatErrValue;
    target->set_value(source->value());
    // Target keys are cleared before re-keying, so only the source's keys remain, shifted by
    // offset: source keys at 1 and 4 with offset 10 become target keys at 11 and 14.
    target->delete_all_keys();
    for (double t : source->key_times()) target->set_key(t + offset, source->value_at(t));
    return kOfxStatOK;
}

OfxStatus param_edit_begin(OfxParamSetHandle handle, const char* name)
{
    host().log().add(fmt::format("paramEditBegin {}", name ? name : "(null)"));
    // No edit state is kept; begin and end only log and check the handle.
    return from_handle<param_set>(handle) ? kOfxStatOK : kOfxStatErrBadHandle;
}

OfxStatus param_edit_end(OfxParamSetHandle handle)
{
    host().log().add("paramEditEnd");
    return from_handle<param_set>(handle) ? kOfxStatOK : kOfxStatErrBadHandle;
}

// Aggregate initialisation is positional, so this order must match the fields of
// OfxParameterSuiteV1.
const OfxParameterSuiteV1 suite = {
    param_define,        param_get_handle,        param_set_get_property_set, param_get_property_set,
    param_get_value,     param_get_value_at_time, param_get_derivative,       param_get_integral,
    param_set_value,     param_set_value_at_time, param_get_num_keys,         param_get_key_time,
    param_get_key_index, param_delete_key,        param_delete_all_keys,      param_copy,
    param_edit_begin,    param_edit_end,
};

}  // namespace

// The table has static storage, so the pointer stays valid for the life of the program.
const OfxParameterSuiteV1* parameter_suite() { return &suite; }

}  // namespace zt1::ofxhost
