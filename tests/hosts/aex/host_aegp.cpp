/*
 * Implements the AEGP side of the host. Each reference handed to the effect is a heap object owned
 * by objects_: an effect, a stream, render options or a receipt. The handle is that object's
 * address. Later calls look the address up by kind through find, so an unknown, wrongly kinded or
 * disposed handle is logged as a violation and answered with an error instead of being used.
 * Disposal only clears live, and no shown code erases objects, so the live counts let tests check
 * that every reference was released. Stream values and flags are recorded and applied to the
 * instance's parameters. Colour conversion passes each pixel through float and the optional view
 * transform.
 */
#include "tests/hosts/aex/host_aegp.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/aesdk/ae_constants.h"
#include "tests/hosts/aex/call_log.h"
#include "tests/hosts/aex/effect_instance.h"
#include "tests/hosts/aex/fake_aex_host.h"
#include "tests/hosts/aex/host_worlds.h"

namespace zt1::fake_aex {

namespace {
// Failures without a more specific code all answer with the bad-callback-parameter error, so tests
// can compare against one value.
constexpr A_Err aegp_error = PF_Err_BAD_CALLBACK_PARAM;

// Clamps to 0..1, then scales and rounds half away from zero. 0.5 gives lround(127.5) = 128 in 8
// bits and 16384 in 16 bits, where 32768 is full scale. 1.2 clamps to 1 and gives 255.
A_u_char to8(double v) { return A_u_char(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
A_u_short to16(double v) { return A_u_short(std::lround(std::clamp(v, 0.0, 1.0) * 32768.0)); }
}  // namespace

host_aegp::object* host_aegp::add(object::kind_t kind, effect_instance* inst)
{
    // The object lives on the heap, so its address, which becomes the handle, stays valid when
    // objects_ reallocates.
    auto o = std::make_unique<object>();
    o->kind = kind;
    o->instance = inst;
    objects_.push_back(std::move(o));
    return objects_.back().get();
}

// Takes no lock itself; every shown caller already holds mutex_. A handle must match both address
// and kind, so a stream handle passed as an effect counts as unknown.
host_aegp::object* host_aegp::find(const void* handle, object::kind_t kind, const char* what)
{
    for (auto& o : objects_)
        if (o.get() == handle && o->kind == kind) {
            if (o->live) return o.get();
            log_.violation(fmt::format("{} of a disposed reference", what));
            return nullptr;
        }
    log_.violation(fmt::format("{} of an unknown reference", what));
    return nullptr;
}

int host_aegp::live(object::kind_t kind) const
{
    std::lock_guard lock(mutex_);
    int n = 0;
    // Each bool comparison adds 0 or 1.
    for (const auto& o : objects_) n += o->kind == kind && o->live;
    return n;
}

A_Err host_aegp::new_effect_for_effect(PF_ProgPtr ref, AEGP_EffectRefH* effect)
{
    std::lock_guard lock(mutex_);
    // A null out pointer fails silently. Otherwise the result is cleared first, so every later
    // failure leaves it null.
    if (!effect) return aegp_error;
    *effect = nullptr;
    effect_instance* inst = fake_aex_host::current().instance_of(ref, "AEGP_GetNewEffectForEffect");
    // With effect references switched off, the call fails as in Premiere Pro even for a valid
    // instance.
    if (!inst || !effect_refs_) {
        log_.add("AEGP_GetNewEffectForEffect", "-> failed");
        return aegp_error;
    }
    *effect = reinterpret_cast<AEGP_EffectRefH>(add(object::effect, inst));
    log_.add("AEGP_GetNewEffectForEffect", fmt::format("instance {}", inst->number));
    return 0;
}

A_Err host_aegp::dispose_effect(AEGP_EffectRefH effect)
{
    std::lock_guard lock(mutex_);
    log_.add("AEGP_DisposeEffect");
    object* o = find(effect, object::effect, "AEGP_DisposeEffect");
    if (!o) return aegp_error;
    // Only marks the object. A second dispose of the same handle finds it dead and is reported as
    // a disposed reference.
    o->live = false;
    return 0;
}

A_Err host_aegp::new_effect_stream(AEGP_EffectRefH effect, PF_ParamIndex index, AEGP_StreamRefH* stream)
{
    std::lock_guard lock(mutex_);
    if (!stream) return aegp_error;
    *stream = nullptr;
    object* e = find(effect, object::effect, "AEGP_GetNewEffectStreamByIndex");
    if (!e) return aegp_error;
    // The index must name one of the instance's parameters. With 3 parameters, 0 to 2 are
    // accepted, while 3 or -1 return PF_Err_INVALID_INDEX without creating a stream.
    if (index < 0 || std::size_t(index) >= e->instance->params.size()) {
        log_.add("AEGP_GetNewEffectStreamByIndex", fmt::format("index {} -> invalid", index));
        return PF_Err_INVALID_INDEX;
    }
    object* s = add(object::stream, e->instance);
    s->index = index;
    *stream = reinterpret_cast<AEGP_StreamRefH>(s);
    log_.add("AEGP_GetNewEffectStreamByIndex", fmt::format("instance {} index {}", e->instance->number, index));
    return 0;
}

A_Err host_aegp::dispose_stream(AEGP_StreamRefH stream)
{
    std::lock_guard lock(mutex_);
    log_.add("AEGP_DisposeStream");
    object* o = find(stream, object::stream, "AEGP_DisposeStream");
    if (!o) return aegp_error;
    o->live = false;
    return 0;
}

A_Err host_aegp::set_stream_value(AEGP_StreamRefH stream, AEGP_StreamValue2* value)
{
    std::lock_guard lock(mutex_);
    object* o = find(stream, object::stream, "AEGP_SetStreamValue");
    if (!o || !value) return aegp_error;
    // Every write to a valid stream is recorded first, including writes to parameter types the
    // switch below leaves unchanged.
    writes_.push_back({o->instance->number, o->index, *value});
    PF_ParamDef& def = o->instance->params[std::size_t(o->index)];
    // The stream is the parameter: its new value is what later commands see.
    switch (def.param_type) {
    // Integer parameters truncate one_d toward zero, so 2.9 stores 2 on a slider, checkbox or
    // popup.
    case PF_Param_SLIDER: def.u.sd.value = A_long(value->val.one_d); break;
    case PF_Param_FLOAT_SLIDER: def.u.fs_d.value = value->val.one_d; break;
    case PF_Param_CHECKBOX: def.u.bd.value = A_long(value->val.one_d); break;
    case PF_Param_POPUP: def.u.pd.value = A_long(value->val.one_d); break;
    // Each float channel goes through to8, in PF_Pixel order: alpha, red, green, blue.
    case PF_Param_COLOR:
        def.u.cd.value = {to8(value->val.color.alphaF), to8(value->val.color.redF), to8(value->val.color.greenF),
                          to8(value->val.color.blueF)};
        break;
    default: break;
    }
    log_.add("AEGP_SetStreamValue",
             fmt::format("instance {} index {} one_d {}", o->instance->number, o->index, value->val.one_d));
    return 0;
}

A_Err host_aegp::set_dynamic_stream_flag(AEGP_StreamRefH stream, A_long flag, A_Boolean undoable, A_Boolean set)
{
    std::lock_guard lock(mutex_);
    object* o = find(stream, object::stream, "AEGP_SetDynamicStreamFlag");
    if (!o) return aegp_error;
    // Every flag is recorded, but only the hidden flag changes instance state, kept per parameter
    // index.
    flag_writes_.push_back({o->instance->number, o->index, flag, undoable != 0, set != 0});
    if (flag == AEGP_DynStreamFlag_HIDDEN) o->instance->hidden_streams[o->index] = set != 0;
    log_.add("AEGP_SetDynamicStreamFlag",
             fmt::format("instance {} index {} flag {} set {}", o->instance->number, o->index, flag, set));
    return 0;
}

A_Err host_aegp::active_item(AEGP_ItemH* item)
{
    std::lock_guard lock(mutex_);
    if (!item) return aegp_error;
    *item = active_view_ ? reinterpret_cast<AEGP_ItemH>(&item_) : nullptr;
    log_.add("AEGP_GetActiveItem", active_view_ ? "item" : "none");
    return 0;
}

A_Err host_aegp::item_mru_view(AEGP_ItemH item, AEGP_ItemViewP* view)
{
    std::lock_guard lock(mutex_);
    if (!view) return aegp_error;
    *view = nullptr;
    log_.add("AEGP_GetItemMRUView");
    // Only the token from active_item is accepted, so a null item fails after the call is logged.
    if (item != reinterpret_cast<AEGP_ItemH>(&item_)) return aegp_error;
    *view = reinterpret_cast<AEGP_ItemViewP>(&view_);
    return 0;
}

A_Err host_aegp::new_render_options(AEGP_EffectRefH effect, AEGP_LayerRenderOptionsH* options)
{
    std::lock_guard lock(mutex_);
    if (!options) return aegp_error;
    *options = nullptr;
    object* e = find(effect, object::effect, "AEGP_NewFromUpstreamOfEffect");
    if (!e) return aegp_error;
    *options = reinterpret_cast<AEGP_LayerRenderOptionsH>(add(object::options, e->instance));
    log_.add("AEGP_NewFromUpstreamOfEffect", fmt::format("instance {}", e->instance->number));
    return 0;
}

A_Err host_aegp::dispose_render_options(AEGP_LayerRenderOptionsH options)
{
    std::lock_guard lock(mutex_);
    log_.add("AEGP_Dispose(render options)");
    object* o = find(options, object::options, "AEGP_Dispose(render options)");
    if (!o) return aegp_error;
    o->live = false;
    return 0;
}

A_Err host_aegp::render_and_checkout(AEGP_LayerRenderOptionsH options, AEGP_RenderCancelFunc cancel, void* refcon,
                                     AEGP_FrameReceiptH* receipt)
{
    std::lock_guard lock(mutex_);
    if (!receipt) return aegp_error;
    *receipt = nullptr;
    object* o = find(options, object::options, "AEGP_RenderAndCheckoutLayerFrame");
    if (!o) return aegp_error;
    // The cancel callback is asked once, before the render failure switch. If it reports
    // cancellation, no receipt is created.
    if (cancel) {
        A_Boolean cancelled = 0;
        cancel(refcon, &cancelled);
        if (cancelled) return PF_Interrupt_CANCEL;
    }
    if (fail_render_) {
        log_.add("AEGP_RenderAndCheckoutLayerFrame", "-> failed");
        return aegp_error;
    }
    object* r = add(object::receipt, o->instance);
    // The receipt's world adopts the instance's input layer, so a render returns the input frame.
    // checkin_frame later disposes that world.
    r->world = worlds_.aegp_adopt(o->instance->input);
    *receipt = reinterpret_cast<AEGP_FrameReceiptH>(r);
    log_.add("AEGP_RenderAndCheckoutLayerFrame", fmt::format("instance {}", o->instance->number));
    return 0;
}

A_Err host_aegp::checkin_frame(AEGP_FrameReceiptH receipt)
{
    std::lock_guard lock(mutex_);
    log_.add("AEGP_CheckinFrame");
    object* o = find(receipt, object::receipt, "AEGP_CheckinFrame");
    if (!o) return aegp_error;
    // The receipt is marked dead before its world is given back, so any later receipt_world call
    // on it is rejected.
    o->live = false;
    worlds_.aegp_dispose(o->world);
    return 0;
}

A_Err host_aegp::receipt_world(AEGP_FrameReceiptH receipt, AEGP_WorldH* world)
{
    std::lock_guard lock(mutex_);
    if (!world) return aegp_error;
    *world = nullptr;
    object* o = find(receipt, object::receipt, "AEGP_GetReceiptWorld");
    if (!o) return aegp_error;
    *world = o->world;
    log_.add("AEGP_GetReceiptWorld");
    return 0;
}

void host_aegp::set_view_transform(std::function<PF_PixelFloat(PF_PixelFloat)> f, bool reports_transform)
{
    std::lock_guard lock(mutex_);
    transform_ = std::move(f);
    view_reports_transform_ = reports_transform;
}

PF_Err host_aegp::convert_working_to_view(AEGP_ItemViewP view, PF_EffectWorld* src, PF_EffectWorld* dst)
{
    std::lock_guard lock(mutex_);
    log_.add("AEGP_ConvertFromWorkingToViewColorSpace");
    // The view must be the token from item_mru_view, and both worlds need pixel memory.
    if (view != reinterpret_cast<AEGP_ItemViewP>(&view_) || !src || !dst || !src->data || !dst->data) {
        log_.violation("colour conversion without a view or worlds");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // The forced failure comes after validation and logs no violation, unlike a malformed call.
    if (fail_conversion_) return PF_Err_BAD_CALLBACK_PARAM;
    const pixel_depth sd = worlds_.depth_of(*src);
    const pixel_depth dd = worlds_.depth_of(*dst);
    // No scaling or depth change is done here, so the source and destination must match exactly.
    if (sd != dd || src->width != dst->width || src->height != dst->height) {
        log_.violation("colour conversion between worlds of another size or depth");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // Rows are found through rowbytes, so padded worlds work. The multiplication is done in
    // ptrdiff_t.
    auto row = [](PF_EffectWorld* w, A_long y) {
        return static_cast<char*>(w->data) + std::ptrdiff_t(y) * w->rowbytes;
    };
    for (A_long y = 0; y < src->height; ++y)
        for (A_long x = 0; x < src->width; ++x) {
            PF_PixelFloat p{};
            // Pixels are normalised to floats: 8-bit divides by 255 and 16-bit by 32768, so 16-bit
            // red 16384 becomes 0.5. The value is then transformed and converted back with to8 or
            // to16, so 0.5 becomes 128 in 8 bits.
            if (sd == pixel_depth::float32) {
                p = reinterpret_cast<PF_PixelFloat*>(row(src, y))[x];
            } else if (sd == pixel_depth::bits16) {
                const PF_Pixel16 q = reinterpret_cast<PF_Pixel16*>(row(src, y))[x];
                p = {q.alpha / 32768.0f, q.red / 32768.0f, q.green / 32768.0f, q.blue / 32768.0f};
            } else {
                const PF_Pixel q = reinterpret_cast<PF_Pixel*>(row(src, y))[x];
                p = {q.alpha / 255.0f, q.red / 255.0f, q.green / 255.0f, q.blue / 255.0f};
            }
            if (transform_) p = transform_(p);
            if (dd == pixel_depth::float32)
                reinterpret_cast<PF_PixelFloat*>(row(dst, y))[x] = p;
            else if (dd == pixel_depth::bits16)
                reinterpret_cast<PF_Pixel16*>(row(dst, y))[x] = {to16(p.alpha), to16(p.red), to16(p.green),
                                                                 to16(p.blue)};
            else
                reinterpret_cast<PF_Pixel*>(row(dst, y))[x] = {to8(p.alpha), to8(p.red), to8(p.green), to8(p.blue)};
        }
    return PF_Err_NONE;
}

PF_Err host_aegp::view_has_transform(AEGP_ItemViewP view, A_Boolean* has)
{
    std::lock_guard lock(mutex_);
    log_.add("AEGP_DoesViewHaveColorSpaceXform");
    if (view != reinterpret_cast<AEGP_ItemViewP>(&view_) || !has) return PF_Err_BAD_CALLBACK_PARAM;
    *has = view_reports_transform_ ? 1 : 0;
    return PF_Err_NONE;
}

std::vector<stream_write> host_aegp::stream_writes() const
{
    std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, so the caller gets a snapshot that later writes do not
    // change.
    return writes_;
}

std::vector<dynamic_flag_write> host_aegp::dynamic_flag_writes() const
{
    std::lock_guard lock(mutex_);
    return flag_writes_;
}

// Counts references created and not yet disposed. An effect reference taken and disposed leaves
// live_effects at 0.
int host_aegp::live_effects() const { return live(object::effect); }
int host_aegp::live_streams() const { return live(object::stream); }
int host_aegp::live_render_options() const { return live(object::options); }
int host_aegp::live_receipts() const { return live(object::receipt); }

}  // namespace zt1::fake_aex
