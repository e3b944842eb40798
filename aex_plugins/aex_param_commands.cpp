/*
 * Handles the parameter commands: declaring host parameters, reading a host value into the
 * component, writing values changed inside the component back to the host, and showing or hiding
 * parameters. Host index 0 is the input layer, so component parameter i sits at host index i + 1;
 * under Premiere Pro one more hidden slider after them carries a hash of the whole state. Every
 * command but parameter set-up finds the instance's component through its sequence data; set-up
 * builds a temporary one. Host reads and the state hash run under aex_component_mutex.
 */
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "aex_plugins/aex_commands.h"
#include "aex_plugins/aex_component_factory.h"
#include "aex_plugins/aex_globals.h"
#include "aex_plugins/aex_handle.h"
#include "aex_plugins/aex_host_interface.h"
#include "aex_plugins/aex_param_mapping.h"
#include "aex_plugins/aex_sequence_data.h"
#include "platform/aesdk/ae_constants.h"
#include "platform/aesdk/aegp_suites.h"
#include "platform/aesdk/reported_suite.h"

namespace zt1 {

namespace {

// The instance's component through its sequence data, read in place.
std::shared_ptr<icomponent_v1> component_of(PF_InData* in_data, ae_suite_cache& suites)
{
    // No sequence data means no component for this instance yet, reported as nullptr.
    PF_Handle handle = in_data->sequence_data;
    if (!handle) return nullptr;
    const PF_HandleSuite2* handles = aex_handle_suite(suites);
    // The handle is dereferenced to its block, passed with the block's size as the handle suite
    // reports it.
    return aex_find_component(*handle, handles->host_get_handle_size(handle));
}

std::shared_ptr<iparameter_v1> parameter_named_like(icomponent_v1& component, const PF_ParamDef& def)
{
    // strnlen bounds the read to the array, since a name that fills it need not be
    // zero-terminated.
    const std::size_t n = ::strnlen(def.name, sizeof def.name);
    // The host definition is matched to a component parameter by name, through its object id, not
    // by index.
    return component.get_parameter_by_id(object_id(std::string(def.name, n)));
}

PF_ParamDef* host_param(PF_InData* in_data, PF_ParamDef* params[], std::int64_t host_index)
{
    // A missing array, index 0 and any index at or beyond num_params give nullptr; e.g. with
    // num_params 5 only 1 to 4 pass.
    if (!params || host_index < 1 || host_index >= in_data->num_params) return nullptr;
    return params[host_index];
}

// Writes one stream when there is an effect reference; the result of the
// write, or 0 without one.
class stream_writer {
public:
    stream_writer(PF_InData* in_data, ae_suite_cache& suites) : suites_(suites)
    {
        const auto* pf = suites.get<AEGP_PFInterfaceSuite1>(kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1);
        // The function pointer is tested before the call; without an effect reference every write
        // is skipped and reports 0.
        if (pf->AEGP_GetNewEffectForEffect && pf->AEGP_GetNewEffectForEffect(0, in_data->effect_ref, &effect_) == 0)
            has_effect_ = effect_ != nullptr;
    }
    ~stream_writer()
    {
        if (!has_effect_) return;
        // A destructor must not throw, so any exception from getting the suite is swallowed.
        try {
            suites_.get<AEGP_EffectSuite1>(kAEGPEffectSuite, kAEGPEffectSuiteVersion1)->AEGP_DisposeEffect(effect_);
        } catch (...) {}
    }

    A_Err write(PF_ParamIndex host_index, AEGP_StreamValue2 value)
    {
        if (!has_effect_) return 0;
        const auto* streams = suites_.get<AEGP_StreamSuite9>(kAEGPStreamSuite, kAEGPStreamSuiteVersion9);
        AEGP_StreamRefH stream = nullptr;
        // An error getting the stream is returned as is; a null stream without an error returns 0
        // and writes nothing.
        A_Err err = streams->AEGP_GetNewEffectStreamByIndex(0, effect_, host_index, &stream);
        if (err != 0 || !stream) return err;
        // `value` is a copy, so setting streamH here leaves the caller's value untouched.
        value.streamH = stream;
        err = streams->AEGP_SetStreamValue(0, stream, &value);
        // The stream is disposed whether or not the set succeeded; the set's result is what is
        // returned.
        streams->AEGP_DisposeStream(stream);
        return err;
    }

private:
    ae_suite_cache& suites_;
    bool has_effect_ = false;
    AEGP_EffectRefH effect_ = nullptr;
};

AEGP_StreamValue2 number(double v)
{
    AEGP_StreamValue2 s{};
    // Only one_d is set; every other field stays zero from the value-initialisation.
    s.val.one_d = v;
    return s;
}

// Compares the four channel bytes as raw memory.
bool same_pixel(const PF_Pixel& a, const PF_Pixel& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

PF_Err aex_params_setup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*)
{
    auto component = aex_make_component();
    if (!component) return PF_Err_OUT_OF_MEMORY;
    // The temporary host lets the component answer during declaration; it is detached once every
    // parameter is added.
    component->attach_host(std::make_shared<aex_host_interface>(component));
    const std::int32_t n = component->get_parameter_count();
    const bool premiere = in_data->appl_id == PF_APPL_ID_PREMIERE;

    if (!premiere) {
        // Premiere Pro gets no options button and no custom UI registration.
        reported_suite ui(in_data->pica_basicP, kPFEffectUISuite, kPFEffectUISuiteVersion1, out_data,
                          "Couldn't load Effect UI suite.", "Couldn't unload Effect UI suite.");
        if (const auto* suite = ui.get<PF_EffectUISuite1>())
            suite->PF_SetOptionsButtonName(in_data->effect_ref, aex_options_button_name);
    }

    for (std::int32_t i = 0; i < n; ++i) {
        auto parameter = component->get_parameter_by_index(i);
        PF_ParamDef def{};
        std::string text;
        // `text` is declared with `def` inside the loop because the definition may point into it,
        // so it must live until add_param returns.
        if (!parameter || !aex_declare_param(*parameter, i, def, text)) continue;
        // -1 asks the host to append the parameter after those already added.
        const PF_Err err = in_data->inter.add_param(in_data->effect_ref, -1, &def);
        if (err != PF_Err_NONE) return err;
    }

    if (!premiere) {
        PF_CustomUIInfo info{};
        info.events = PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER | PF_CustomEFlag_EFFECT;
        in_data->inter.register_ui(in_data->effect_ref, &info);
        // n component parameters plus the input layer; Premiere Pro adds the hash slider, e.g. n =
        // 3 gives 4 under After Effects and 5 under Premiere Pro.
        out_data->num_params = n + 1;
    } else {
        // The hash slider's id is n, one past the last component parameter id.
        PF_ParamDef hash = aex_state_hash_param(n);
        const PF_Err err = in_data->inter.add_param(in_data->effect_ref, -1, &hash);
        if (err != PF_Err_NONE) return err;
        out_data->num_params = n + 2;
    }
    component->detach_host();
    return PF_Err_NONE;
}

PF_Err aex_read_param(PF_InData* in_data, PF_ParamDef* def)
{
    ae_suite_cache suites(in_data->pica_basicP);
    auto component = component_of(in_data, suites);
    // A missing component is reported as damaged structure; it is checked before def, so a null
    // def only returns NONE when the component exists.
    if (!component) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    if (!def) return PF_Err_NONE;
    // A host definition whose name matches no component parameter is left alone.
    if (auto parameter = parameter_named_like(*component, *def)) {
        // As frame set-up pushes the host's values: never between a set-up's
        // pushes and the table it builds from them.
        std::lock_guard lock(aex_component_mutex);
        aex_apply_host_value(*parameter, *def);
    }
    return PF_Err_NONE;
}

PF_Err aex_write_changed_params(PF_InData* in_data, PF_OutData*, PF_ParamDef* params[])
{
    ae_suite_cache suites(in_data->pica_basicP);
    auto component = component_of(in_data, suites);
    if (!component) return PF_Err_NONE;
    // Only hosts of this adapter's type keep the change queue; any other host means nothing to
    // write.
    auto host = std::dynamic_pointer_cast<aex_host_interface>(component->get_host());
    if (!host) return PF_Err_NONE;

    // One effect reference serves the whole pass and is disposed when `streams` leaves scope.
    stream_writer streams(in_data, suites);
    PF_Err result = PF_Err_NONE;
    // Flags the definition as changed for the host and asks the host object to refresh.
    auto changed = [&](PF_ParamDef& def) {
        def.uu.change_flags = PF_ChangeFlag_CHANGED_VALUE;
        host->request_refresh();
    };

    // Pops until the queue yields -1, smallest index first; each index is taken off once, even
    // when it is then skipped.
    for (std::int32_t index = host->pop_changed_parameter(); index != -1; index = host->pop_changed_parameter()) {
        auto parameter = component->get_parameter_by_index(index);
        // Component index to host index; one the host does not have is skipped.
        PF_ParamDef* def = host_param(in_data, params, std::int64_t(index) + 1);
        if (!parameter || !def) continue;
        const parameter_descriptor d = parameter->get_descriptor();
        const PF_ParamIndex at = index + 1;
        // Dispatches on the host's parameter type; each case skips unchanged values, and `result`
        // keeps only the most recent write's outcome.
        switch (def->param_type) {
        case PF_Param_SLIDER:
            if (d.value.i == def->u.sd.value) break;
            result = streams.write(at, number(d.value.i));
            def->u.sd.value = d.value.i;
            changed(*def);
            break;
        case PF_Param_CHECKBOX: {
            const bool on = d.value.b != 0;
            if (on == (def->u.bd.value != 0)) break;
            // The stream takes any non-zero number as "on".
            result = streams.write(at, number(on ? (std::rand() & 0xFF) + 1 : 0));
            // The definition itself keeps 1 or 0, while the stream received a number from 1 to
            // 256.
            def->u.bd.value = on ? 1 : 0;
            changed(*def);
            break;
        }
        case PF_Param_COLOR: {
            const argb_color& c = d.value.c;
            // Alpha first, in PF_Pixel's field order; each channel is truncated through
            // aex_channel8.
            const PF_Pixel now{aex_channel8(c.a), aex_channel8(c.r), aex_channel8(c.g), aex_channel8(c.b)};
            const PF_Pixel& old = def->u.cd.value;
            if (same_pixel(now, old)) break;
            // An identical 8-bit pixel skips everything; otherwise the stream is written only when
            // the float colour is not exactly the old pixel rescaled, and the definition is
            // updated and flagged either way.
            const bool differs = c.a != float(old.alpha) / 255.0f || c.r != float(old.red) / 255.0f ||
                                 c.g != float(old.green) / 255.0f || c.b != float(old.blue) / 255.0f;
            if (differs) {
                AEGP_StreamValue2 v{};
                // The stream takes float channels, so the host receives the colour without 8-bit
                // truncation.
                v.val.color = {c.a, c.r, c.g, c.b};
                result = streams.write(at, v);
            }
            def->u.cd.value = now;
            changed(*def);
            break;
        }
        case PF_Param_POPUP: {
            // Popup choices are 1-based offsets from the minimum; e.g. min 2 and value 4 give
            // choice 3.
            const A_long choice = A_long(std::int64_t(d.value.i) - d.min.i + 1);
            if (choice == def->u.pd.value) break;
            result = streams.write(at, number(choice));
            def->u.pd.value = choice;
            changed(*def);
            break;
        }
        case PF_Param_FLOAT_SLIDER:
            // Compared as doubles, the type the host keeps for the float slider.
            if (double(d.value.f) == def->u.fs_d.value) break;
            result = streams.write(at, number(d.value.f));
            def->u.fs_d.value = d.value.f;
            changed(*def);
            break;
        default: break;
        }
    }

    if (in_data->appl_id == PF_APPL_ID_PREMIERE) {
        // The hash slider follows the n component parameters, at host index n + 1.
        const std::int64_t at = std::int64_t(component->get_parameter_count()) + 1;
        if (PF_ParamDef* def = host_param(in_data, params, at)) {
            // The whole state at once, not between a frame set-up's pushes.
            PF_ParamValue hash = 0;
            {
                std::lock_guard lock(aex_component_mutex);
                hash = aex_state_hash(component->get_state());
            }
            // Written only when the 15-bit sum changed; two states with equal sums write nothing.
            if (hash != def->u.sd.value) {
                result = streams.write(PF_ParamIndex(at), number(hash));
                def->u.sd.value = hash;
                changed(*def);
            }
        }
    }
    return result;
}

PF_Err aex_update_params_ui(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[])
{
    // Set first, so the host refreshes the UI even when no component is found.
    out_data->out_flags |= PF_OutFlag_REFRESH_UI;
    ae_suite_cache suites(in_data->pica_basicP);
    auto component = component_of(in_data, suites);
    if (!component) return PF_Err_NONE;
    auto host = std::dynamic_pointer_cast<aex_host_interface>(component->get_host());
    if (!host) return PF_Err_NONE;

    // One bit per component parameter; bit i belongs to host index i + 1.
    const std::vector<bool> enabled = host->enabled_bits();
    PF_Err result = PF_Err_NONE;
    const bool premiere = in_data->appl_id == PF_APPL_ID_PREMIERE;
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        const bool hidden = !enabled[i];
        const auto at = PF_ParamIndex(i + 1);
        if (premiere) {
            PF_ParamDef* def = host_param(in_data, params, at);
            if (!def) continue;
            // Premiere Pro: only the invisible flag is toggled, other UI flags are kept, and the
            // definition is pushed through the param utils suite.
            def->ui_flags = hidden ? (def->ui_flags | PF_PUI_INVISIBLE) : (def->ui_flags & ~PF_PUI_INVISIBLE);
            const auto* utils = suites.get<PF_ParamUtilsSuite3>(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion3);
            result = utils->PF_UpdateParamUI(in_data->effect_ref, at, def);
            continue;
        }
        const auto* pf = suites.get<AEGP_PFInterfaceSuite1>(kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1);
        AEGP_EffectRefH effect = nullptr;
        // After Effects: a fresh effect reference for each parameter, disposed at the end of that
        // iteration; failing to get one skips only that parameter.
        if (!pf->AEGP_GetNewEffectForEffect || pf->AEGP_GetNewEffectForEffect(0, in_data->effect_ref, &effect) != 0 ||
            !effect)
            continue;
        const auto* streams = suites.get<AEGP_StreamSuite7>(kAEGPStreamSuite, kAEGPStreamSuiteVersion7);
        const auto* dynamic =
            suites.get<AEGP_DynamicStreamSuite5>(kAEGPDynamicStreamSuite, kAEGPDynamicStreamSuiteVersion5);
        const auto* effects = suites.get<AEGP_EffectSuite2>(kAEGPEffectSuite, kAEGPEffectSuiteVersion2);
        AEGP_StreamRefH stream = nullptr;
        if (streams->AEGP_GetNewEffectStreamByIndex(0, effect, at, &stream) == 0 && stream) {
            // A stream that cannot be had leaves the flag unchanged, but the effect reference is
            // still disposed below.
            dynamic->AEGP_SetDynamicStreamFlag(stream, AEGP_DynStreamFlag_HIDDEN, 0, hidden ? 1 : 0);
            streams->AEGP_DisposeStream(stream);
        }
        result = effects->AEGP_DisposeEffect(effect);
    }
    return result;
}

}  // namespace zt1
