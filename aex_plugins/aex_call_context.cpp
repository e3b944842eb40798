/*
 * Gathers, for one editor dialog command, the host resources the preview needs, and gives each one
 * back on destruction. The constructor runs set_up. It first obtains an AEGP effect for the
 * current effect and, when the active item has a view and both colour grids exist, converts the
 * working grid into that view's colour space. It then checks out the input either through
 * Premiere's parameter checkout or through an After Effects upstream render, and makes an output
 * world of the same size. release undoes all of this, tolerates a partial set-up, and runs both on
 * a throw from set_up and from the destructor.
 */
#include "aex_plugins/aex_call_context.h"

#include "aex_plugins/aex_globals.h"
#include "aex_plugins/aex_host_interface.h"
#include "platform/aesdk/ae_constants.h"
#include "platform/aesdk/pf_suites.h"

namespace zt1 {

// The suite cache is bound to the host's basic suite, or to nothing when in_data is null; set_up
// then does nothing.
aex_call_context::aex_call_context(PF_InData* in_data, aex_host_interface* host)
    : in_data_(in_data), host_(host), suites_(in_data ? in_data->pica_basicP : nullptr)
{
    // A throw from set_up skips the destructor, so whatever was acquired so far is given back here
    // before the exception goes on.
    try {
        set_up();
    } catch (...) {
        release();
        throw;
    }
    // The host learns of the context only after set-up succeeded, so it never sees a half-built
    // one.
    if (host_) host_->set_call_context(this);
}

aex_call_context::~aex_call_context()
{
    // Cleared before release, so the host no longer reaches this context while its resources are
    // being freed.
    if (host_) host_->set_call_context(nullptr);
    release();
}

void aex_call_context::set_up()
{
    if (!in_data_) return;
    const auto* pf_interface =
        suites_.get<AEGP_PFInterfaceSuite1>(kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1);
    // The effect is taken only if the host supplies this function and it returns success with a
    // non-null handle; has_effect_ gates both the grid conversion and the After Effects input
    // path.
    if (pf_interface->AEGP_GetNewEffectForEffect)
        has_effect_ = pf_interface->AEGP_GetNewEffectForEffect(0, in_data_->effect_ref, &effect_) == 0 && effect_;

    if (has_effect_) {
        const auto* items = suites_.get<AEGP_ItemSuite13>(kAEGPItemSuite, kAEGPItemSuiteVersion13);
        AEGP_ItemH item = nullptr;
        // The conversion needs the active item's MRU view and both global grid worlds; any missing
        // piece leaves view_has_transform_ false and converted_grid_ null.
        if (items->AEGP_GetActiveItem(&item) == 0 && item && items->AEGP_GetItemMRUView(item, &view_) == 0 && view_ &&
            aex_color_grid && aex_display_color_grid) {
            const auto* worlds = suites_.get<AEGP_WorldSuite3>(kAEGPWorldSuite, kAEGPWorldSuiteVersion3);
            const auto* colours =
                suites_.get<PF_ColorSettingsSuite3>(kPFColorSettingsSuite, kPFColorSettingsSuiteVersion3);
            PF_EffectWorld grid{};
            PF_EffectWorld display{};
            A_Boolean has_xform = 0;
            PF_PixelFloat* pixels = nullptr;
            // Fills display with the working grid converted to the view's colour space; the
            // transform flag and the pixel pointer are recorded only if all four calls succeed.
            if (worlds->AEGP_FillOutPFEffectWorld(aex_color_grid, &grid) == 0 &&
                worlds->AEGP_FillOutPFEffectWorld(aex_display_color_grid, &display) == 0 &&
                colours->AEGP_ConvertFromWorkingToViewColorSpace(view_, &grid, &display) == 0 &&
                colours->AEGP_DoesViewHaveColorSpaceXform(view_, &has_xform) == 0) {
                view_has_transform_ = has_xform != 0;
                // converted_grid_ points into the global display world, which this context does
                // not own; release only forgets the pointer.
                if (worlds->AEGP_GetBaseAddr32(aex_display_color_grid, &pixels) == 0) converted_grid_ = pixels;
            }
        }
    }

    // Premiere takes the parameter-checkout path; every other host id goes through the AEGP render
    // path.
    if (in_data_->appl_id == PF_APPL_ID_PREMIERE) {
        set_up_premiere();
    } else {
        set_up_after_effects();
    }
}

void aex_call_context::set_up_premiere()
{
    if (!in_data_->inter.checkout_param) return;
    // Parameter 0 is the input layer, checked out at the current time and step; layer_checked_out_
    // then tells release to check it in again.
    if (in_data_->inter.checkout_param(in_data_->effect_ref, 0, in_data_->current_time, in_data_->time_step,
                                       in_data_->time_scale, &layer_) != 0)
        return;
    layer_checked_out_ = true;
    // source_ copies the layer's world description; its pixels stay with the checked-out
    // parameter.
    source_ = layer_.u.ld;
    // The output world matches the source's width, height and flags; pf_output_ marks it for
    // dispose_world in release.
    if (in_data_->utils && in_data_->utils->new_world &&
        in_data_->utils->new_world(in_data_->effect_ref, source_.width, source_.height, source_.world_flags,
                                   &output_) == 0)
        pf_output_ = true;
}

void aex_call_context::set_up_after_effects()
{
    // Without an AEGP effect there is nothing upstream to render, so source_ keeps null data.
    if (!has_effect_) return;
    const auto* options_suite =
        suites_.get<AEGP_LayerRenderOptionsSuite2>(kAEGPLayerRenderOptionsSuite, kAEGPLayerRenderOptionsSuiteVersion2);
    AEGP_LayerRenderOptionsH options = nullptr;
    // These render options describe what feeds into this effect; they are disposed right after the
    // render, whether or not it succeeded.
    if (options_suite->AEGP_NewFromUpstreamOfEffect(0, effect_, &options) != 0 || !options) return;
    const auto* render8 = suites_.get<AEGP_RenderSuite8>(kAEGPRenderSuite, kAEGPRenderSuiteVersion8);
    const A_Err rendered = render8->AEGP_RenderAndCheckoutLayerFrame(options, nullptr, nullptr, &receipt_);
    options_suite->AEGP_Dispose(options);
    // A failed render leaves receipt_ null, so release never checks in a frame that was not
    // checked out.
    if (rendered != 0 || !receipt_) {
        receipt_ = nullptr;
        return;
    }
    const auto* render5 = suites_.get<AEGP_RenderSuite5>(kAEGPRenderSuite, kAEGPRenderSuiteVersion5);
    const auto* worlds = suites_.get<AEGP_WorldSuite3>(kAEGPWorldSuite, kAEGPWorldSuiteVersion3);
    AEGP_WorldH world = nullptr;
    // Early returns from here on keep the receipt, which release checks in.
    if (render5->AEGP_GetReceiptWorld(receipt_, &world) != 0 || !world) return;
    PF_EffectWorld source{};
    if (worlds->AEGP_FillOutPFEffectWorld(world, &source) != 0) return;
    source_ = source;
    AEGP_WorldType type = AEGP_WorldType_NONE;
    A_long width = 0;
    A_long height = 0;
    if (worlds->AEGP_GetType(world, &type) != 0 || worlds->AEGP_GetSize(world, &width, &height) != 0) return;
    // A known type fixes world_format_, which both format getters prefer over the DEEP flag; an
    // unknown type leaves it none.
    switch (type) {
    case AEGP_WorldType_8: world_format_ = argb_8bit; break;
    case AEGP_WorldType_16: world_format_ = argb_15bit; break;
    case AEGP_WorldType_32: world_format_ = argb_float; break;
    default: break;
    }
    // The output world has the receipt world's type and size; on failure output_ stays zeroed, so
    // output_format reports none.
    if (worlds->AEGP_New(0, type, width, height, &output_world_) != 0 || !output_world_) {
        output_world_ = nullptr;
        return;
    }
    // output_ only describes output_world_, which release disposes.
    worlds->AEGP_FillOutPFEffectWorld(output_world_, &output_);
}

namespace {

// A world without data has no format; otherwise the AEGP type wins, and only when that type is
// unknown does the DEEP flag choose argb_15bit over argb_8bit.
image_format format_of(const PF_EffectWorld& world, image_format from_type)
{
    if (!world.data) return image_format_none;
    if (from_type != image_format_none) return from_type;
    return (world.world_flags & PF_WorldFlag_DEEP) ? argb_15bit : argb_8bit;
}

}  // namespace

image_format aex_call_context::source_format() const { return format_of(source_, world_format_); }

// The output world is made with the source world's type.
image_format aex_call_context::output_format() const { return format_of(output_, world_format_); }

// Each resource is freed only when its flag or handle shows it was acquired, and that flag is
// cleared at once, so calling this again finds nothing to free.
void aex_call_context::release() noexcept
{
    try {
        if (has_effect_ && effect_) {
            const auto* effects = suites_.get<AEGP_EffectSuite1>(kAEGPEffectSuite, kAEGPEffectSuiteVersion1);
            effects->AEGP_DisposeEffect(effect_);
        }
        effect_ = nullptr;
        has_effect_ = false;
        // These calls go through in_data_, which is non-null whenever pf_output_ or
        // layer_checked_out_ is set, since only set_up_premiere sets them.
        if (pf_output_ && in_data_->utils && in_data_->utils->dispose_world)
            in_data_->utils->dispose_world(in_data_->effect_ref, &output_);
        pf_output_ = false;
        if (layer_checked_out_ && in_data_->inter.checkin_param)
            in_data_->inter.checkin_param(in_data_->effect_ref, &layer_);
        layer_checked_out_ = false;
        if (output_world_) {
            const auto* worlds = suites_.get<AEGP_WorldSuite3>(kAEGPWorldSuite, kAEGPWorldSuiteVersion3);
            worlds->AEGP_Dispose(output_world_);
        }
        output_world_ = nullptr;
        // The source world came from this receipt and is not disposed separately; checking in the
        // frame gives it back.
        if (receipt_) {
            const auto* render5 = suites_.get<AEGP_RenderSuite5>(kAEGPRenderSuite, kAEGPRenderSuiteVersion5);
            render5->AEGP_CheckinFrame(receipt_);
        }
        receipt_ = nullptr;
    } catch (...) {
        // A suite that went missing meanwhile: nothing more can be given back.
    }
    converted_grid_ = nullptr;
    // Runs outside the try, so the cache is emptied even when a suite lookup above threw.
    suites_.release_all();
}

}  // namespace zt1
