#pragma once
// The AEGP side of the host: effect references, parameter streams (with
// every value written), the active item and its view with a colour
// transform, layer render options and render receipts.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/aesdk/aegp_suites.h"
#include "tests/hosts/aex/pixel_world.h"

namespace zt1::fake_aex {

class call_log;
class host_worlds;
struct effect_instance;

struct stream_write {
    int instance = 0;  // effect_instance::number
    PF_ParamIndex index = 0;
    AEGP_StreamValue2 value{};
};

struct dynamic_flag_write {
    int instance = 0;
    PF_ParamIndex index = 0;
    A_long flag = 0;
    bool undoable = false;
    bool set = false;
};

class host_aegp {
public:
    host_aegp(call_log& log, host_worlds& worlds) : log_(log), worlds_(worlds) {}

    // AEGP PF Interface Suite and AEGP Effect Suite.
    A_Err new_effect_for_effect(PF_ProgPtr ref, AEGP_EffectRefH* effect);
    A_Err dispose_effect(AEGP_EffectRefH effect);

    // AEGP Stream Suite and AEGP Dynamic Stream Suite.
    A_Err new_effect_stream(AEGP_EffectRefH effect, PF_ParamIndex index, AEGP_StreamRefH* stream);
    A_Err dispose_stream(AEGP_StreamRefH stream);
    A_Err set_stream_value(AEGP_StreamRefH stream, AEGP_StreamValue2* value);
    A_Err set_dynamic_stream_flag(AEGP_StreamRefH stream, A_long flag, A_Boolean undoable, A_Boolean set);

    // AEGP Item Suite.
    A_Err active_item(AEGP_ItemH* item);
    A_Err item_mru_view(AEGP_ItemH item, AEGP_ItemViewP* view);

    // AEGP Layer Render Options Suite and AEGP Render Suite.
    A_Err new_render_options(AEGP_EffectRefH effect, AEGP_LayerRenderOptionsH* options);
    A_Err dispose_render_options(AEGP_LayerRenderOptionsH options);
    A_Err render_and_checkout(AEGP_LayerRenderOptionsH options, AEGP_RenderCancelFunc cancel, void* refcon,
                              AEGP_FrameReceiptH* receipt);
    A_Err checkin_frame(AEGP_FrameReceiptH receipt);
    A_Err receipt_world(AEGP_FrameReceiptH receipt, AEGP_WorldH* world);

    // PF Color Settings Suite.
    PF_Err convert_working_to_view(AEGP_ItemViewP view, PF_EffectWorld* src, PF_EffectWorld* dst);
    PF_Err view_has_transform(AEGP_ItemViewP view, A_Boolean* has);

    // Settings. Effect references fail as in Premiere Pro while
    // `effect_refs` is false.
    void set_effect_refs_available(bool on) { effect_refs_ = on; }
    void set_active_view(bool on) { active_view_ = on; }
    void set_view_transform(std::function<PF_PixelFloat(PF_PixelFloat)> f, bool reports_transform = true);
    void fail_conversion(bool on) { fail_conversion_ = on; }
    void fail_render(bool on) { fail_render_ = on; }

    std::vector<stream_write> stream_writes() const;
    std::vector<dynamic_flag_write> dynamic_flag_writes() const;
    int live_effects() const;
    int live_streams() const;
    int live_render_options() const;
    int live_receipts() const;

private:
    struct object {
        enum kind_t { effect, stream, options, receipt } kind;
        effect_instance* instance = nullptr;
        PF_ParamIndex index = 0;
        AEGP_WorldH world = nullptr;
        bool live = true;
    };
    object* add(object::kind_t kind, effect_instance* inst);
    object* find(const void* handle, object::kind_t kind, const char* what);
    int live(object::kind_t kind) const;

    call_log& log_;
    host_worlds& worlds_;
    mutable std::recursive_mutex mutex_;
    std::vector<std::unique_ptr<object>> objects_;
    std::vector<stream_write> writes_;
    std::vector<dynamic_flag_write> flag_writes_;
    bool effect_refs_ = true;
    bool active_view_ = true;
    bool view_reports_transform_ = false;
    bool fail_conversion_ = false;
    bool fail_render_ = false;
    std::function<PF_PixelFloat(PF_PixelFloat)> transform_;
    char item_ = 0;
    char view_ = 0;
};

}  // namespace zt1::fake_aex
