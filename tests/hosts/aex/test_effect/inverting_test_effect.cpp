// A tiny effect for testing the fake host: a slider "Amount" (0 passes the
// pixels through, anything else inverts red, green and blue) and a popup
// "Mode"; renders through the host's 8- and 16-bit iteration and keeps a
// small record in its sequence data.
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/export.h"
#include "platform/aesdk/ae_constants.h"
#include "platform/aesdk/pf_entry_point.h"
#include "platform/aesdk/pf_suites.h"
#include "platform/aesdk/sp_basic_suite.h"
#include "platform/aesdk/suite_cache.h"

namespace {

// Answers the host's commands through one entry point: dispatch sends each command to a small
// handler, and every handler that touches the instance goes through with_record, which checks the
// sequence handle's size and magic, locks it and unlocks it again. Sequence setup must run before
// frame setup, render or a parameter change, because those return PF_Err_INTERNAL_STRUCT_DAMAGED
// when no record is found. Setdown disposes the handle and clears it. Render picks the 8- or
// 16-bit iterator by the output's deep flag and passes the effective amount to the pixel callbacks
// as their refcon.
constexpr std::uint32_t record_magic = 0x54494E56;  // "TINV"

// The record is plain bytes in a host handle, so flatten can hand back the same handle unchanged.
// Setup fills the two last fields with -1, and they stay -1 until frame setup or a user change
// writes them.
struct sequence_record {
    std::uint32_t magic;
    std::int32_t renders;
    std::int32_t frame_setup_amount;
    std::int32_t last_changed_param;
};

PF_Err invert8(void* refcon, A_long, A_long, PF_Pixel* in, PF_Pixel* out)
{
    // The refcon points at render's local amount, so Mode 2 forcing it to 0 and the slider at 0
    // both land here as pass-through.
    const bool pass = *static_cast<const A_long*>(refcon) == 0;
    *out =
        pass ? *in : PF_Pixel{in->alpha, A_u_char(255 - in->red), A_u_char(255 - in->green), A_u_char(255 - in->blue)};
    return PF_Err_NONE;
}

PF_Err invert16(void* refcon, A_long, A_long, PF_Pixel16* in, PF_Pixel16* out)
{
    const bool pass = *static_cast<const A_long*>(refcon) == 0;
    // Deep channels run from 0 to PF_MAX_CHAN16, so the inverse is taken against that ceiling. A
    // value at or above it gives 0 instead of wrapping.
    auto inv = [](A_u_short v) { return A_u_short(v >= PF_MAX_CHAN16 ? 0 : PF_MAX_CHAN16 - v); };
    *out = pass ? *in : PF_Pixel16{in->alpha, inv(in->red), inv(in->green), inv(in->blue)};
    return PF_Err_NONE;
}

const PF_HandleSuite2* handles(zt1::ae_suite_cache& suites)
{
    return suites.get<PF_HandleSuite2>(kPFHandleSuite, kPFHandleSuiteVersion2);
}

PF_Err about(PF_InData* in, PF_OutData* out, zt1::ae_suite_cache& suites)
{
    const auto* ansi = suites.get<PF_ANSISuite1>(kPFANSISuite, kPFANSISuiteVersion1);
    // Premiere's application id gets its own text. Every other host gets the plain name.
    ansi->sprintf(out->return_msg, "%s", in->appl_id == PF_APPL_ID_PREMIERE ? "Inverter in Premiere" : "Inverter");
    return PF_Err_NONE;
}

PF_Err params_setup(PF_InData* in, PF_OutData* out)
{
    // The host supplies parameter 0 as the input layer, so the slider becomes index 1 and the
    // popup index 2. Render reads them through params[1] and params[2].
    PF_ParamDef def{};
    def.param_type = PF_Param_SLIDER;
    std::strcpy(def.name, "Amount");
    // Supervision makes the host send PF_Cmd_USER_CHANGED_PARAM for this slider, and that command
    // is what fills last_changed_param.
    def.flags = PF_ParamFlag_SUPERVISE;
    def.uu.id = 1;
    def.u.sd.valid_min = def.u.sd.slider_min = 0;
    def.u.sd.valid_max = def.u.sd.slider_max = 100;
    def.u.sd.value = def.u.sd.dephault = 100;
    if (PF_Err err = in->inter.add_param(in->effect_ref, -1, &def)) return err;

    // The choices live only until add_param returns: the host keeps a copy.
    std::string choices = "Invert|Pass through";
    def = PF_ParamDef{};
    def.param_type = PF_Param_POPUP;
    std::strcpy(def.name, "Mode");
    def.uu.id = 2;
    def.u.pd.num_choices = 2;
    // Popup values count from 1: value 1 is Invert and value 2 is Pass through.
    def.u.pd.value = def.u.pd.dephault = 1;
    def.u.pd.u.namesptr = choices.c_str();
    if (PF_Err err = in->inter.add_param(in->effect_ref, -1, &def)) return err;
    // Overwriting the buffer after add_param means a host that kept the pointer would show '#'
    // characters instead of the choice names.
    choices.assign(choices.size(), '#');

    // The count is three: the input layer plus the two added parameters.
    out->num_params = 3;
    return PF_Err_NONE;
}

PF_Err sequence_setup(PF_OutData* out, zt1::ae_suite_cache& suites)
{
    const auto* h = handles(suites);
    PF_Handle handle = h->host_new_handle(sizeof(sequence_record));
    if (!handle) return PF_Err_OUT_OF_MEMORY;
    // If the lock fails, the new handle is disposed before the error is returned, so it is not
    // left unowned.
    auto* rec = static_cast<sequence_record*>(h->host_lock_handle(handle));
    if (!rec) {
        h->host_dispose_handle(handle);
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    *rec = {record_magic, 0, -1, -1};
    h->host_unlock_handle(handle);
    out->sequence_data = handle;
    return PF_Err_NONE;
}

// Runs `f` on the locked record of the instance; 512 when there is none.
template <class F>
PF_Err with_record(PF_InData* in, zt1::ae_suite_cache& suites, F f)
{
    if (!in->sequence_data) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    const auto* h = handles(suites);
    // A handle smaller than the record is refused before any field of it is read.
    if (h->host_get_handle_size(in->sequence_data) < sizeof(sequence_record)) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    auto* rec = static_cast<sequence_record*>(h->host_lock_handle(in->sequence_data));
    if (!rec) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    // The callback runs only when the magic matches. The unlock below runs on both paths.
    const PF_Err err = rec->magic == record_magic ? f(*rec) : PF_Err_INTERNAL_STRUCT_DAMAGED;
    h->host_unlock_handle(in->sequence_data);
    return err;
}

PF_Err frame_setup(PF_InData* in, zt1::ae_suite_cache& suites)
{
    PF_ParamDef amount{};
    // The slider is checked out at the frame's time and checked in straight away. Only its value
    // is kept, for the record.
    if (PF_Err err =
            in->inter.checkout_param(in->effect_ref, 1, in->current_time, in->time_step, in->time_scale, &amount))
        return err;
    const A_long value = amount.u.sd.value;
    in->inter.checkin_param(in->effect_ref, &amount);
    return with_record(in, suites, [&](sequence_record& r) {
        r.frame_setup_amount = value;
        return PF_Err_NONE;
    });
}

PF_Err render(PF_InData* in, PF_ParamDef* params[], PF_LayerDef* output, zt1::ae_suite_cache& suites)
{
    A_long amount = params[1]->u.sd.value;
    // Pass through overrides the slider by setting the local amount to 0.
    if (params[2]->u.pd.value == 2) amount = 0;
    // Only the extent hint's rows are iterated. A hint from top 10 to bottom 30 gives 20 lines.
    const A_long lines = output->extent_hint.bottom - output->extent_hint.top;
    PF_Err err = (output->world_flags & PF_WorldFlag_DEEP)
                     ? in->utils->iterate16(in, 0, lines, &params[0]->u.ld, nullptr, &amount, invert16, output)
                     : in->utils->iterate(in, 0, lines, &params[0]->u.ld, nullptr, &amount, invert8, output);
    if (err) return err;
    // The render count rises only after the iteration succeeded.
    return with_record(in, suites, [](sequence_record& r) {
        ++r.renders;
        return PF_Err_NONE;
    });
}

// Faults a careless effect makes, on request, so the host's checks can be
// seen to catch them: 1 keeps a suite, 2 keeps a parameter checked out,
// 3 writes 300 characters into return_msg.
PF_Err misbehave(PF_InData* in, PF_OutData* out, void* extra)
{
    // With no extra pointer the fault is 0, and the command does nothing.
    const int fault = extra ? *static_cast<const int*>(extra) : 0;
    if (fault == 1) {
        const void* suite = nullptr;
        in->pica_basicP->AcquireSuite(kPFANSISuite, kPFANSISuiteVersion1, &suite);
    } else if (fault == 2) {
        PF_ParamDef def{};
        in->inter.checkout_param(in->effect_ref, 1, in->current_time, in->time_step, in->time_scale, &def);
    } else if (fault == 3) {
        const std::string text(300, 'x');
        in->utils->ansi.sprintf(out->return_msg, "%s", text.c_str());
    }
    return PF_Err_NONE;
}

PF_Err dispatch(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef* params[], PF_LayerDef* output, void* extra)
{
    // A fresh suite cache is built for each command from that call's basic suite.
    zt1::ae_suite_cache suites(in->pica_basicP);
    switch (cmd) {
    case PF_Cmd_ABOUT: return about(in, out, suites);
    case PF_Cmd_GLOBAL_SETUP:
        out->my_version = PF_VERSION(1, 0, 0, 0, 1);
        out->out_flags =
            PF_OutFlag_SEQUENCE_DATA_NEEDS_FLATTENING | PF_OutFlag_PIX_INDEPENDENT | PF_OutFlag_DEEP_COLOR_AWARE;
        out->out_flags2 = PF_OutFlag2_SUPPORTS_THREADED_RENDERING;
        return PF_Err_NONE;
    case PF_Cmd_PARAMS_SETUP: return params_setup(in, out);
    case PF_Cmd_SEQUENCE_SETUP: return sequence_setup(out, suites);
    case PF_Cmd_SEQUENCE_RESETUP: {
        const PF_Err err = with_record(in, suites, [](sequence_record&) { return PF_Err_NONE; });
        // The existing handle is handed back only when its record passes the checks.
        if (!err) out->sequence_data = in->sequence_data;
        return err;
    }
    case PF_Cmd_SEQUENCE_FLATTEN:
        if (!in->sequence_data) return PF_Err_INTERNAL_STRUCT_DAMAGED;
        out->sequence_data = in->sequence_data;
        return PF_Err_NONE;
    case PF_Cmd_SEQUENCE_SETDOWN:
        if (!in->sequence_data) return PF_Err_INTERNAL_STRUCT_DAMAGED;
        handles(suites)->host_dispose_handle(in->sequence_data);
        // Both pointers are cleared after disposal, so the freed handle is not returned to the
        // host.
        in->sequence_data = out->sequence_data = nullptr;
        return PF_Err_NONE;
    case PF_Cmd_FRAME_SETUP: return frame_setup(in, suites);
    case PF_Cmd_RENDER: return render(in, params, output, suites);
    case PF_Cmd_USER_CHANGED_PARAM: {
        // Without the extra block there is no index to record, but the command still succeeds.
        if (!extra) return PF_Err_NONE;
        const A_long index = static_cast<PF_UserChangedParamExtra*>(extra)->param_index;
        return with_record(in, suites, [&](sequence_record& r) {
            r.last_changed_param = index;
            return PF_Err_NONE;
        });
    }
    case PF_Cmd_COMPLETELY_GENERAL: return misbehave(in, out, extra);
    default: return PF_Err_NONE;
    }
}

}  // namespace

extern "C" LUMIVEX_EXPORT PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                PF_ParamDef* params[], PF_LayerDef* output, void* extra)
{
    try {
        return dispatch(cmd, in_data, out_data, params, output, extra);
    } catch (int err) {
        return err;
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}
