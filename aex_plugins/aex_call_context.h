#pragma once
// What one editor dialog command has of the host: the rendered input of the
// effect and an output world of its size, and the colour transform of the
// view the user looks at. Lives on the stack of the command; while it lives
// its host object offers the colour services.
#include "framework/image.h"
#include "platform/aesdk/aegp_suites.h"
#include "platform/aesdk/pf_in_data.h"
#include "platform/aesdk/suite_cache.h"

namespace zt1 {

class aex_host_interface;

class aex_call_context {
public:
    aex_call_context(PF_InData* in_data, aex_host_interface* host);
    ~aex_call_context();
    aex_call_context(const aex_call_context&) = delete;
    aex_call_context& operator=(const aex_call_context&) = delete;

    PF_InData* in_data() const { return in_data_; }
    ae_suite_cache& suites() { return suites_; }

    // Null data when the host gave no image.
    const PF_EffectWorld& source() const { return source_; }
    const PF_EffectWorld& output() const { return output_; }
    // The pixel layout of the two worlds: from the world's type where After
    // Effects names it (a 32-bit project gives argb_float), else from the
    // DEEP flag (Premiere's worlds are 8 or 16 bits).
    image_format source_format() const;
    image_format output_format() const;

    AEGP_ItemViewP view() const { return view_; }
    bool view_has_transform() const { return view_has_transform_; }
    // The pixels of the display grid after conversion; null when not converted.
    const PF_PixelFloat* converted_grid() const { return converted_grid_; }

private:
    void set_up();
    void set_up_premiere();
    void set_up_after_effects();
    void release() noexcept;

    PF_InData* in_data_;
    aex_host_interface* host_;
    ae_suite_cache suites_;
    bool has_effect_ = false;
    AEGP_EffectRefH effect_ = nullptr;
    AEGP_FrameReceiptH receipt_ = nullptr;
    AEGP_WorldH output_world_ = nullptr;
    bool layer_checked_out_ = false;
    PF_ParamDef layer_{};
    bool pf_output_ = false;
    PF_EffectWorld source_{};
    PF_EffectWorld output_{};
    image_format world_format_ = image_format_none;  // from the AEGP world type, when known
    bool view_has_transform_ = false;
    AEGP_ItemViewP view_ = nullptr;
    const PF_PixelFloat* converted_grid_ = nullptr;
};

}  // namespace zt1
