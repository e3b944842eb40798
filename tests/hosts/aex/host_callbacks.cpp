/*
 * Builds the callback tables and suite structs the module receives. Each entry is a captureless
 * function or lambda that forwards to fake_aex_host::current(), so it converts to a plain C
 * function pointer and reaches whichever host is current when it is called. interact_callbacks
 * returns a fresh table by value. util_callbacks hands out one shared table. offer_all_suites
 * registers each suite struct with host_suites under its name and version. Several suites are
 * registered under two versions that point at the same struct.
 */
#include "tests/hosts/aex/host_callbacks.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "platform/aesdk/aegp_suites.h"
#include "platform/aesdk/pf_suites.h"
#include "tests/hosts/aex/fake_aex_host.h"

namespace zt1::fake_aex {

namespace {

// The host is looked up on every call and never stored, so the static tables below can serve any
// host that is current at the time.
fake_aex_host& host() { return fake_aex_host::current(); }

// --- PF_InteractCallbacks

PF_Err checkout_param(PF_ProgPtr ref, PF_ParamIndex index, A_long time, A_long step, A_u_long scale, PF_ParamDef* param)
{
    return host().checkout_param(ref, index, time, step, scale, param);
}
PF_Err checkin_param(PF_ProgPtr ref, PF_ParamDef* param) { return host().checkin_param(ref, param); }
PF_Err add_param(PF_ProgPtr ref, PF_ParamIndex index, PF_ParamDefPtr def) { return host().add_param(ref, index, def); }
// Only logs the call and never reports an interruption, so effects always run to completion.
PF_Err abort_check(PF_ProgPtr)
{
    host().log().add("abort");
    return PF_Err_NONE;
}
// Progress is logged with its counts and has no other effect.
PF_Err progress(PF_ProgPtr, A_long current, A_long total)
{
    host().log().add("progress", fmt::format("{} of {}", current, total));
    return PF_Err_NONE;
}
PF_Err register_ui(PF_ProgPtr ref, PF_CustomUIInfo* info) { return host().register_ui(ref, info); }

// --- PF_UtilCallbacks

PF_Err new_world(PF_ProgPtr, A_long w, A_long h, PF_WorldFlags flags, PF_EffectWorld* world)
{
    return host().worlds().new_world(w, h, flags, world);
}
PF_Err dispose_world(PF_ProgPtr, PF_EffectWorld* world) { return host().worlds().dispose_world(world); }
// in_data is passed through unchanged to host_iteration along with the iteration range.
PF_Err iterate(PF_InData* in_data, A_long base, A_long final, PF_EffectWorld* src, const PF_Rect* area, void* refcon,
               PF_IteratePixel8Func fn, PF_EffectWorld* dst)
{
    return host().iteration().iterate8(in_data, base, final, src, area, refcon, fn, dst);
}
PF_Err iterate16(PF_InData* in_data, A_long base, A_long final, PF_EffectWorld* src, const PF_Rect* area, void* refcon,
                 PF_IteratePixel16Func fn, PF_EffectWorld* dst)
{
    return host().iteration().iterate16(in_data, base, final, src, area, refcon, fn, dst);
}
// The handle callbacks forward to host_handles. The utility table and the handle suite both use
// these same functions.
PF_Handle new_handle(A_u_long size) { return host().handles().new_handle(size); }
void* lock_handle(PF_Handle h) { return host().handles().lock(h); }
void unlock_handle(PF_Handle h) { host().handles().unlock(h); }
void dispose_handle(PF_Handle h) { host().handles().dispose(h); }
A_u_long handle_size(PF_Handle h) { return host().handles().size(h); }
PF_Err resize_handle(A_u_long size, PF_Handle* h) { return host().handles().resize(size, h); }
PF_Err platform_data(PF_ProgPtr ref, A_long which, void* data) { return host().get_platform_data(ref, which, data); }

// The host's sprintf has no size limit, as the real one; writing past
// PF_OutData::return_msg is reported and cut off instead of overrunning.
A_long ansi_sprintf(A_char* buffer, const A_char* format, ...)
{
    // Formats twice. The first pass, with a null buffer on a va_copy, measures the length, because
    // a va_list can be consumed only once. The second pass writes into a string of that size.
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative length, which signals a formatting error, yields empty text.
    std::string text(n > 0 ? std::size_t(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    host().log().add("sprintf", text);
    // Outside a command there is no out data, so the return_msg check is skipped.
    PF_OutData* out = fake_aex_host::command_out_data();
    // Only the current command's return_msg is limited. A text 10 characters over
    // PF_MAX_EFFECT_MSG_LEN is logged and cut by those 10, and other buffers receive the full
    // text.
    if (out && buffer == out->return_msg && text.size() > std::size_t(PF_MAX_EFFECT_MSG_LEN)) {
        host().log().violation(fmt::format("sprintf of {} characters into return_msg", text.size()));
        text.resize(PF_MAX_EFFECT_MSG_LEN);
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    // Returns the length actually written, after any cut, without the terminator.
    return A_long(text.size());
}

A_long ansi_strcpy(A_char* dest, const A_char* src)
{
    std::strcpy(dest, src);
    // Returns the length of the copied string.
    return A_long(std::strlen(dest));
}

// Fields are positional and must follow PF_UtilCallbacks order; the ANSI pair fills the nested
// ANSI callbacks.
PF_UtilCallbacks util_table{new_world,   dispose_world, iterate,       iterate16,
                            new_handle,  lock_handle,   unlock_handle, dispose_handle,
                            handle_size, resize_handle, platform_data, {ansi_sprintf, ansi_strcpy}};

// --- suites

const PF_ANSISuite1 ansi_suite{ansi_sprintf, ansi_strcpy};
// Uses the same forwarding functions as the utility table, so the handle suite and the utility
// callbacks reach the same host_handles.
const PF_HandleSuite2 handle_suite{new_handle, lock_handle, unlock_handle, dispose_handle, handle_size, resize_handle};

// Captureless lambdas convert to the suite's function pointer types.
const PF_ColorSettingsSuite3 color_settings_suite{
    [](AEGP_ItemViewP v, PF_EffectWorld* s, PF_EffectWorld* d) {
        return host().aegp().convert_working_to_view(v, s, d);
    },
    [](AEGP_ItemViewP v, A_Boolean* has) { return host().aegp().view_has_transform(v, has); }};

const PF_ParamUtilsSuite3 param_utils_suite{
    [](PF_ProgPtr ref, PF_ParamIndex i, const PF_ParamDef* def) { return host().update_param_ui(ref, i, def); }};

const PF_EffectUISuite1 effect_ui_suite{
    [](PF_ProgPtr ref, const A_char* name) { return host().set_options_button_name(ref, name); }};

const AEGP_WorldSuite3 world_suite{
    [](AEGP_PluginID, AEGP_WorldType t, A_long w, A_long h, AEGP_WorldH* out) {
        return host().worlds().aegp_new(t, w, h, out);
    },
    [](AEGP_WorldH w) { return host().worlds().aegp_dispose(w); },
    [](AEGP_WorldH w, AEGP_WorldType* t) { return host().worlds().aegp_type(w, t); },
    [](AEGP_WorldH w, A_long* x, A_long* y) { return host().worlds().aegp_size(w, x, y); },
    [](AEGP_WorldH w, A_u_long* r) { return host().worlds().aegp_row_bytes(w, r); },
    [](AEGP_WorldH w, PF_Pixel8** b) { return host().worlds().aegp_base8(w, b); },
    [](AEGP_WorldH w, PF_Pixel16** b) { return host().worlds().aegp_base16(w, b); },
    [](AEGP_WorldH w, PF_PixelFloat** b) { return host().worlds().aegp_base32(w, b); },
    [](AEGP_WorldH w, PF_EffectWorld* e) { return host().worlds().aegp_fill_out(w, e); }};

// The plugin id is ignored; only the effect's ref selects the instance.
const AEGP_PFInterfaceSuite1 pf_interface_suite{
    [](AEGP_PluginID, PF_ProgPtr ref, AEGP_EffectRefH* e) { return host().aegp().new_effect_for_effect(ref, e); }};

const AEGP_ItemSuite13 item_suite{
    [](AEGP_ItemH* item) { return host().aegp().active_item(item); },
    [](AEGP_ItemH item, AEGP_ItemViewP* view) { return host().aegp().item_mru_view(item, view); }};

const AEGP_LayerRenderOptionsSuite2 render_options_suite{
    [](AEGP_PluginID, AEGP_EffectRefH e, AEGP_LayerRenderOptionsH* o) {
        return host().aegp().new_render_options(e, o);
    },
    [](AEGP_LayerRenderOptionsH o) { return host().aegp().dispose_render_options(o); }};

const AEGP_RenderSuite render_suite{
    [](AEGP_LayerRenderOptionsH o, AEGP_RenderCancelFunc c, void* r, AEGP_FrameReceiptH* out) {
        return host().aegp().render_and_checkout(o, c, r, out);
    },
    [](AEGP_FrameReceiptH r) { return host().aegp().checkin_frame(r); },
    [](AEGP_FrameReceiptH r, AEGP_WorldH* w) { return host().aegp().receipt_world(r, w); }};

const AEGP_StreamSuite stream_suite{
    [](AEGP_PluginID, AEGP_EffectRefH e, PF_ParamIndex i, AEGP_StreamRefH* s) {
        return host().aegp().new_effect_stream(e, i, s);
    },
    [](AEGP_StreamRefH s) { return host().aegp().dispose_stream(s); },
    [](AEGP_PluginID, AEGP_StreamRefH s, AEGP_StreamValue2* v) { return host().aegp().set_stream_value(s, v); }};

const AEGP_DynamicStreamSuite5 dynamic_stream_suite{
    [](AEGP_StreamRefH s, A_long flag, A_Boolean undoable, A_Boolean set) {
        return host().aegp().set_dynamic_stream_flag(s, flag, undoable, set);
    }};

const AEGP_EffectSuite effect_suite{[](AEGP_EffectRefH e) { return host().aegp().dispose_effect(e); }};

}  // namespace

// Returned by value, so each PF_InData gets its own copy of the table.
PF_InteractCallbacks interact_callbacks()
{
    return {checkout_param, checkin_param, add_param, abort_check, progress, register_ui};
}

// Every caller receives the same table.
PF_UtilCallbacks* util_callbacks() { return &util_table; }

// A request for either registered version of the render, stream or effect suite returns the same
// struct, so the module gets identical functions whichever version it asks for.
void offer_all_suites(host_suites& s)
{
    s.offer(kPFANSISuite, kPFANSISuiteVersion1, &ansi_suite);
    s.offer(kPFHandleSuite, kPFHandleSuiteVersion2, &handle_suite);
    s.offer(kPFColorSettingsSuite, kPFColorSettingsSuiteVersion3, &color_settings_suite);
    s.offer(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion3, &param_utils_suite);
    s.offer(kPFEffectUISuite, kPFEffectUISuiteVersion1, &effect_ui_suite);
    s.offer(kAEGPWorldSuite, kAEGPWorldSuiteVersion3, &world_suite);
    s.offer(kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1, &pf_interface_suite);
    s.offer(kAEGPItemSuite, kAEGPItemSuiteVersion13, &item_suite);
    s.offer(kAEGPLayerRenderOptionsSuite, kAEGPLayerRenderOptionsSuiteVersion2, &render_options_suite);
    s.offer(kAEGPRenderSuite, kAEGPRenderSuiteVersion5, &render_suite);
    s.offer(kAEGPRenderSuite, kAEGPRenderSuiteVersion8, &render_suite);
    s.offer(kAEGPStreamSuite, kAEGPStreamSuiteVersion7, &stream_suite);
    s.offer(kAEGPStreamSuite, kAEGPStreamSuiteVersion9, &stream_suite);
    s.offer(kAEGPDynamicStreamSuite, kAEGPDynamicStreamSuiteVersion5, &dynamic_stream_suite);
    s.offer(kAEGPEffectSuite, kAEGPEffectSuiteVersion1, &effect_suite);
    s.offer(kAEGPEffectSuite, kAEGPEffectSuiteVersion2, &effect_suite);
}

}  // namespace zt1::fake_aex
