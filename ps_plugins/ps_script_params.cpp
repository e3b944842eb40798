/*
 * Reads and writes the filter's action descriptor: each visible parameter of a kind from
 * continuous to colour under the four-character key made from its id, plus the component's whole
 * state as hex text under its own key. Reading opens the descriptor with the list of expected
 * keys, walks the keys the host returns, applies the state text or sets the matching parameter for
 * each, then decides whether the dialog shows. Writing puts every visible parameter, then the
 * state text, and closes the token into the record's descriptor. Both return noErr without acting
 * when a needed proc is absent.
 */
#include "ps_plugins/ps_script_params.h"

#include <limits>
#include <memory>
#include <vector>

#include "framework/float_narrowing.h"
#include "framework/icomponent_v1.h"
#include "framework/iparameter_v1.h"
#include "platform/pssdk/ps_descriptor_procs.h"
#include "platform/pssdk/ps_four_char_codes.h"
#include "platform/pssdk/ps_status_codes.h"
#include "ps_plugins/ps_call_context.h"
#include "ps_plugins/ps_component.h"
#include "ps_plugins/ps_hex_text.h"
#include "ps_plugins/ps_param_key.h"

namespace zt1 {
namespace {

// Computed in 64 bits so that a range spanning most of int32 cannot overflow; min 0 and max 14 (15
// values) is recorded as an enumeration, max 15 is not.
bool recorded_as_enum(const parameter_descriptor& d)
{
    return static_cast<std::int64_t>(d.max.i) - d.min.i < ps_enum_code_count;
}

std::vector<std::shared_ptr<iparameter_v1>> visible_parameters(icomponent_v1& component)
{
    std::vector<std::shared_ptr<iparameter_v1>> visible;
    const std::int32_t count = component.get_parameter_count();
    for (std::int32_t i = 0; i < count; ++i) {
        auto p = component.get_parameter_by_index(i);
        // Hidden parameters are neither read nor written, and null entries are skipped.
        if (p && (p->get_flags() & parameter_flag_hidden) == 0) visible.push_back(p);
    }
    return visible;
}

std::int32_t colour_byte(float f)
{
    // trunc(component x 255); not a number and huge values kept inside int32.
    const float v = f * 255.0f;
    // !(v > min) is true both for NaN and for values at or below the int32 minimum: NaN gives 0,
    // the rest the minimum. Example: 0.5 x 255 = 127.5 gives 127.
    if (!(v > -2147483648.0f)) return v != v ? 0 : std::numeric_limits<std::int32_t>::min();
    if (v >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// Reads one parameter's value at the current key; the status of the get.
OSErr read_value(const ReadDescriptorProcs& procs, const HandleProcs* handles, PIReadDescriptor token,
                 iparameter_v1& parameter)
{
    // Works on a copy and writes it back only when the get succeeded, so a failed read leaves the
    // parameter as it was.
    parameter_descriptor d = parameter.get_descriptor();
    OSErr status = noErr;
    switch (d.kind) {
    case parameter_kind_continuous: {
        double v = 0.0;
        if ((status = procs.getFloatProc(token, &v)) == noErr) d.value.f = narrow_to_float(v);
        break;
    }
    case parameter_kind_integral:
        if (recorded_as_enum(d)) {
            DescriptorEnumID code = 0;
            if ((status = procs.getEnumeratedProc(token, &code)) == noErr) {
                // A code this filter never records leaves the value as it is.
                const std::int32_t offset = ps_enum_offset(code);
                if (offset < 0) return status;
                // Example: minimum 1 and code 'PRV3' give 4.
                d.value.i = d.min.i + offset;
            }
        } else {
            std::int32_t v = 0;
            if ((status = procs.getIntegerProc(token, &v)) == noErr) d.value.i = v;
        }
        break;
    case parameter_kind_boolean: {
        Boolean v = 0;
        if ((status = procs.getBooleanProc(token, &v)) == noErr) d.value.b = v != 0 ? 1 : 0;
        break;
    }
    case parameter_kind_colour: {
        DescriptorClassID object_class = 0;
        PIDescriptorHandle object = nullptr;
        status = procs.getObjectProc(token, &object_class, &object);
        if (status == noErr && object) {
            // The keys expected inside the colour object, zero-terminated.
            DescriptorKeyID keys[] = {keyRed, keyGreen, keyBlue, 0};
            if (PIReadDescriptor sub = procs.openReadDescriptorProc(object, keys)) {
                DescriptorKeyID key = 0;
                DescriptorTypeID type = 0;
                std::int32_t flags = 0;
                // Components absent from the object keep their current values; a failed integer
                // read ends the walk and leaves the rest unchanged.
                while (procs.getKeyProc(sub, &key, &type, &flags)) {
                    std::int32_t v = 0;
                    if (procs.getIntegerProc(sub, &v) != noErr) break;
                    // Components are recorded as integers 0..255, so 128 reads as about 0.502.
                    const float f = static_cast<float>(v) / 255.0f;
                    if (key == keyRed)
                        d.value.c.r = f;
                    else if (key == keyGreen)
                        d.value.c.g = f;
                    else if (key == keyBlue)
                        d.value.c.b = f;
                }
                procs.closeReadDescriptorProc(sub);
            }
        }
        // The object handle is disposed whether or not it could be opened.
        if (object && handles && handles->disposeProc) handles->disposeProc(object);
        break;
    }
    // Other kinds have no recorded form: nothing is read and the result is success.
    default: return noErr;
    }
    if (status == noErr) parameter.set_descriptor(d, true);
    return status;
}

OSErr read_state_text(const ReadDescriptorProcs& procs, const HandleProcs* handles, PIReadDescriptor token,
                      icomponent_v1& component)
{
    Handle text = nullptr;
    const OSErr status = procs.getTextProc(token, &text);
    // The text is disposed even when the get failed; text that does not decode, or a state the
    // component refuses, is passed over.
    if (text && handles) {
        std::vector<std::uint8_t> bytes;
        if (status == noErr && ps_hex_decode(*handles, text, bytes)) component.set_state(bytes, true);
        if (handles->disposeProc) handles->disposeProc(text);
    }
    return status;
}

bool has_read_procs(const PIDescriptorParameters* params)
{
    const ReadDescriptorProcs* p = params ? params->readDescriptorProcs : nullptr;
    // All nine procs used in reading must be present, so none of them is tested again where it is
    // called.
    return p && p->openReadDescriptorProc && p->closeReadDescriptorProc && p->getKeyProc && p->getIntegerProc &&
           p->getFloatProc && p->getBooleanProc && p->getTextProc && p->getEnumeratedProc && p->getObjectProc;
}

bool has_write_procs(const PIDescriptorParameters* params)
{
    const WriteDescriptorProcs* p = params ? params->writeDescriptorProcs : nullptr;
    return p && p->openWriteDescriptorProc && p->closeWriteDescriptorProc && p->putIntegerProc && p->putFloatProc &&
           p->putBooleanProc && p->putTextProc && p->putEnumeratedProc && p->putObjectProc;
}

OSErr write_value(const WriteDescriptorProcs& procs, const HandleProcs* handles, PIWriteDescriptor token,
                  std::uint32_t key, const parameter_descriptor& d)
{
    switch (d.kind) {
    case parameter_kind_continuous: {
        const double v = d.value.f;
        return procs.putFloatProc(token, key, &v);
    }
    case parameter_kind_integral:
        // Records value - minimum as its code, e.g. value 4 with minimum 1 as 'PRV3', using the
        // key also as the enumeration type.
        if (recorded_as_enum(d)) return procs.putEnumeratedProc(token, key, key, ps_enum_code(d.value.i - d.min.i));
        return procs.putIntegerProc(token, key, d.value.i);
    case parameter_kind_boolean: return procs.putBooleanProc(token, key, d.value.b != 0);
    case parameter_kind_colour: {
        PIWriteDescriptor sub = procs.openWriteDescriptorProc();
        // Without a sub-descriptor the colour is left out and no error is returned.
        if (!sub) return noErr;
        OSErr status = procs.putIntegerProc(sub, keyRed, colour_byte(d.value.c.r));
        status = procs.putIntegerProc(sub, keyGreen, colour_byte(d.value.c.g));
        status = procs.putIntegerProc(sub, keyBlue, colour_byte(d.value.c.b));
        PIDescriptorHandle object = nullptr;
        const OSErr closed = procs.closeWriteDescriptorProc(sub, &object);
        if (status == noErr && closed == noErr && object)
            status = procs.putObjectProc(token, key, classRGBColor, object);
        // The object handle is disposed whether or not it was put.
        if (object && handles && handles->disposeProc) handles->disposeProc(object);
        return status;
    }
    default: return noErr;
    }
}

}  // namespace

SPErr ps_read_script_params(ps_call_context& context)
{
    auto component = ps_get_component();
    if (!component) return noErr;
    const auto visible = visible_parameters(*component);
    // The zero-terminated list of keys this filter expects, in parameter order; the state text key
    // is not among them.
    std::vector<DescriptorKeyID> keys;
    for (const auto& p : visible)
        if (p->get_kind() >= parameter_kind_continuous && p->get_kind() <= parameter_kind_colour)
            keys.push_back(ps_param_key(p->get_id()));
    keys.push_back(0);

    PIDescriptorParameters* params = context.filter_record->descriptorParameters;
    // Without the procs the parameters keep their values and the dialog choice is not made.
    if (!has_read_procs(params)) return noErr;
    const ReadDescriptorProcs& procs = *params->readDescriptorProcs;
    const HandleProcs* handles = context.filter_record->handleProcs;
    OSErr status = noErr;
    if (PIReadDescriptor token = procs.openReadDescriptorProc(params->descriptor, keys.data())) {
        DescriptorKeyID key = 0;
        DescriptorTypeID type = 0;
        std::int32_t flags = 0;
        // The first failing get ends the walk; keys that match no visible parameter are passed
        // over.
        while (status == noErr && procs.getKeyProc(token, &key, &type, &flags)) {
            // The state is applied where its key comes in the walk, so parameters read after it
            // override it and those read before are overwritten by it.
            if (key == ps_state_text_key) {
                status = read_state_text(procs, handles, token, *component);
                continue;
            }
            for (const auto& p : visible)
                if (status == noErr && ps_param_key(p->get_id()) == key) status = read_value(procs, handles, token, *p);
        }
        // The close's status replaces the walk's and is what the checks below see.
        status = procs.closeReadDescriptorProc(token);
    }
    // errMissingParameter is neither stored in the record's result nor returned.
    if (status != noErr && status != errMissingParameter) *context.result = status;
    // The dialog is shown only when the recorded step asks for it.
    ps_set_show_dialog(context, params->playInfo == plugInDialogDisplay);
    return status == errMissingParameter ? noErr : status;
}

SPErr ps_write_script_params(ps_call_context& context)
{
    auto component = ps_get_component();
    // Unlike reading, a missing component is reported as an error here.
    if (!component) return errPlugInPropertyUndefined;
    PIDescriptorParameters* params = context.filter_record->descriptorParameters;
    if (!has_write_procs(params)) return noErr;
    const WriteDescriptorProcs& procs = *params->writeDescriptorProcs;
    const HandleProcs* handles = context.filter_record->handleProcs;
    PIWriteDescriptor token = procs.openWriteDescriptorProc();
    if (!token) return noErr;
    for (const auto& p : visible_parameters(*component))
        write_value(procs, handles, token, ps_param_key(p->get_id()), p->get_descriptor());
    if (handles) {
        // The whole state goes in as hex text as well, hidden parameters included, and reading
        // applies it when its key comes up.
        if (Handle text = ps_hex_encode(*handles, component->get_state())) {
            procs.putTextProc(token, ps_state_text_key, text);
            if (handles->disposeProc) handles->disposeProc(text);
        }
    }
    // Closing stores the finished descriptor in the record's descriptor field, and its status is
    // the result.
    return procs.closeWriteDescriptorProc(token, &params->descriptor);
}

}  // namespace zt1
