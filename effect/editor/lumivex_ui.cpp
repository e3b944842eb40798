// The editor's life: idle, close, parameter changes from elsewhere and the
// controls' edits.
#include "effect/editor/lumivex_ui.h"

#include <utility>

#include "effect/controls/czt_color_wheel_xy_pad.h"
#include "effect/controls/czt_image_preview.h"
#include "effect/controls/czt_rounded_grey_slider.h"
#include "effect/editor/czt_plugin_toolbar.h"
#include "effect/editor/theme_owner.h"
#include "effect/lumivex_parameter_names.h"
#include "framework/cparameter_boolean_v1.h"
#include "framework/cparameter_continuous_v1.h"
#include "framework/parameter_value_rules.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/ctext_label.h"
#include "platform/vstgui/view_attribute.h"
#include "theme/lumivex_vault.h"

namespace zt1 {

using namespace VSTGUI;

namespace {

// Tag of the import button, the same code that add_theme_controls gives it, so valueChanged can
// recognise the button by its tag.
constexpr std::int32_t load_tag = static_cast<std::int32_t>(fourCharCode("load"));

// Looks a parameter up by a control's tag; the result is null when the id is unknown or the
// parameter is not continuous, so callers test it before use.
std::shared_ptr<cparameter_continuous_v1> continuous(const std::shared_ptr<icomponent_v1>& owner, std::int32_t id)
{
    return std::dynamic_pointer_cast<cparameter_continuous_v1>(
        owner->get_parameter_by_id(object_id(static_cast<std::uint32_t>(id))));
}

}  // namespace

lumivex_ui::lumivex_ui(std::weak_ptr<icomponent_v1> owner) : cview_v1(std::move(owner)) {}

// Destruction follows the same order as close: the toolbar stops listening before the frame that
// holds it is closed and released.
lumivex_ui::~lumivex_ui()
{
    wheel_bitmap = nullptr;
    sliders.clear();
    if (toolbar) remove_parameter_change_listener(toolbar);
    if (frame) {
        frame->close();
        frame->forget();
        frame = nullptr;
    }
}

// Every view pointer is dropped once the frame is gone, so idle, show_parameter and the refreshes
// find null instead of freed views; edits that were waiting are discarded with them.
void lumivex_ui::forget_views()
{
    preview = nullptr;
    preview_scroller = nullptr;
    side_panel = nullptr;
    color_wheel = nullptr;
    sliders.clear();
    theme_menu = nullptr;
    theme_name_field = nullptr;
    import_button = nullptr;
    progress_bar = nullptr;
    updated_label = nullptr;
    toolbar = nullptr;
    unshown_while_edited.clear();
}

void lumivex_ui::set_preview_image(const image& frame_image)
{
    if (preview) preview->setImage(frame_image);
}

// Only sets a flag, so any thread may call it. A second request before idle runs merges with the
// first.
bool lumivex_ui::request_update(int kind)
{
    switch (kind) {
    case update_theme: update_display_pending.exchange(true); return true;
    case update_theme_list: update_list_pending.exchange(true); return true;
    default: return false;
    }
}

// A false result from the base idle stops all refreshing for this pass.
bool lumivex_ui::idle()
{
    if (!cview_v1::idle()) return false;
    if (preview) preview->updateBitmap();
    if (frame) frame->idle();
    // A request that arrives while the editor is not open waits for it.
    if (update_display_pending.load() && is_open() && update_display_pending.exchange(false)) update_theme_display();
    if (update_list_pending.load() && is_open() && update_list_pending.exchange(false)) update_theme_menu();
    // Runs on every idle pass, open or not.
    update_download_progress();
    return true;
}

void lumivex_ui::close()
{
    // Without an owner, the bypass reset and the download stop are skipped, but the frame is still
    // torn down.
    if (const auto owner = component.lock()) {
        // The effect renders again whenever the editor closes.
        const auto bypass = owner->get_parameter_by_id(object_id(lumivex_names::bypass));
        if (const auto flag = std::dynamic_pointer_cast<cparameter_boolean_v1>(bypass)) {
            // A boolean bypass is cleared through its own setter; any other kind is cleared by
            // writing 0 into its descriptor's boolean field.
            flag->set_value(false, false);
        } else if (bypass) {
            parameter_descriptor d = bypass->get_descriptor();
            d.value.b = 0;
            bypass->set_descriptor(d, false);
        }
        // Only owners that handle themes have downloads, and build_content starts them only for
        // such owners.
        if (std::dynamic_pointer_cast<theme_owner>(owner)) get_lumivex_vault()->stop_download_themes();
    }
    // The toolbar dies with the frame; it must hear nothing after that.
    if (toolbar) remove_parameter_change_listener(toolbar);
    if (frame) {
        frame->close();
        frame->forget();
        frame = nullptr;
    }
    // After the frame's release the view pointers would dangle, so they are cleared before the
    // base class closes.
    forget_views();
    cview_v1::close();
}

void lumivex_ui::show_parameter(const std::shared_ptr<iparameter_v1>& parameter, const parameter_descriptor& value,
                                bool from_host)
{
    // The base class handles the change first; the rest only concerns the visible controls.
    cview_v1::show_parameter(parameter, value, from_host);
    if (!frame || !parameter) return;
    // When a slider or the wheel took the value, it has already redrawn itself; otherwise a change
    // from the host redraws the whole frame.
    if (value.kind == parameter_kind_continuous && std::dynamic_pointer_cast<cparameter_continuous_v1>(parameter) &&
        move_control(static_cast<std::int32_t>(parameter->get_id().value()), value))
        return;
    if (from_host) frame->invalid();
}

bool lumivex_ui::move_control(std::int32_t id, const parameter_descriptor& value)
{
    // Control tags are parameter ids, so a slider matches when its tag equals the id.
    for (CZTRoundedGreySlider* slider : sliders) {
        if (slider->getTag() != id) continue;
        if (slider->isEditing()) {
            unshown_while_edited.insert(id);
            // The value is not shown while the user holds the slider; show_unshown reads it again
            // at the edit's end.
            return false;
        }
        const float normalized = continuous_normalized(value);
        // Comparing first avoids a redraw when the value already matches.
        if (slider->getValueNormalized() != normalized) {
            slider->setValueNormalized(normalized);
            slider->invalid();
        }
        return true;
    }
    if (!color_wheel || (color_wheel->getAngleTag() != id && color_wheel->getStrengthTag() != id)) return false;
    if (color_wheel->isEditing()) {
        unshown_while_edited.insert(id);
        return false;
    }
    // The wheel takes the plain float value, unlike the sliders, which take the normalized one.
    if (color_wheel->getAngleTag() == id)
        color_wheel->setAngle(value.value.f);
    else
        color_wheel->setStrength(value.value.f);
    return true;
}

void lumivex_ui::show_unshown(std::int32_t id)
{
    // erase returns 0 when no change waited, so the parameter is left alone.
    if (unshown_while_edited.erase(id) == 0) return;
    const auto owner = component.lock();
    if (!owner) return;
    // The current descriptor is read, so the latest value shows, not the one that arrived during
    // the edit.
    if (const auto p = continuous(owner, id)) move_control(id, p->get_descriptor());
}

void lumivex_ui::apply_wheel_value(float angle, float strength, std::int32_t angle_tag, std::int32_t strength_tag)
{
    const auto owner = component.lock();
    if (!owner) return;
    if (const auto p = continuous(owner, angle_tag)) p->set_value(angle, false);
    if (const auto p = continuous(owner, strength_tag)) p->set_value(strength, false);
}

void lumivex_ui::apply_slider_value(std::int32_t tag, float value)
{
    const auto owner = component.lock();
    if (!owner) return;
    // The slider's normalized position goes straight into the parameter, so its 0 to 200 range
    // maps onto the parameter's own range.
    if (const auto p = continuous(owner, tag)) p->set_normalized(value, false);
}

void lumivex_ui::valueChanged(CControl* control)
{
    if (!control) return;
    if (auto* pad = dynamic_cast<CZTColorWheelXYPad*>(control)) {
        if (color_wheel && (color_wheel->getAngleTag() == pad->getAngleTag() ||
                            color_wheel->getStrengthTag() == pad->getStrengthTag())) {
            // Both values are sent together from the wheel member, whichever of the two tags
            // matched.
            apply_wheel_value(color_wheel->getAngle(), color_wheel->getStrength(), color_wheel->getAngleTag(),
                              color_wheel->getStrengthTag());
            // The user's value is now the last change: the wheel shows it.
            unshown_while_edited.erase(color_wheel->getAngleTag());
            unshown_while_edited.erase(color_wheel->getStrengthTag());
        }
        return;
    }
    if (dynamic_cast<CHorizontalSlider*>(control)) {
        // The user's own value wins over any host change that waited during the drag.
        apply_slider_value(control->getTag(), control->getValueNormalized());
        unshown_while_edited.erase(control->getTag());
        return;
    }
    if (theme_menu && control == theme_menu) {
        if (!component.lock()) return;
        const CMenuItem* entry = theme_menu->getCurrent();
        if (!entry) return;
        // Choosing a theme hides the "list updated" note.
        if (updated_label && updated_label->isVisible()) {
            updated_label->setVisible(false);
            updated_label->invalid();
        }
        select_theme(static_cast<std::uint32_t>(entry->getTag()));
        update_theme_display();
        return;
    }
    // Acts only when the value is above 0.5, the pressed state.
    if (control->getTag() == load_tag && control->getValue() > 0.5f) import_theme();
}

void lumivex_ui::controlBeginEdit(CControl* control)
{
    if (control && control == color_wheel) {
        const auto owner = component.lock();
        // A wheel drag is bracketed as one history step when at least one of its two parameters
        // exists as a continuous one.
        if (owner &&
            (continuous(owner, color_wheel->getAngleTag()) || continuous(owner, color_wheel->getStrengthTag())))
            owner->record_history_step(true);
    }
    cview_v1::controlBeginEdit(control);
}

void lumivex_ui::controlEndEdit(CControl* control)
{
    if (control && control == color_wheel) {
        const auto owner = component.lock();
        if (owner &&
            (continuous(owner, color_wheel->getAngleTag()) || continuous(owner, color_wheel->getStrengthTag())))
            owner->record_history_step(false);
    }
    // The history step closes before the base class ends the edit. Values that waited are shown
    // only afterwards.
    cview_v1::controlEndEdit(control);
    // A change that came while the control was held shows now.
    if (control && control == color_wheel) {
        show_unshown(color_wheel->getAngleTag());
        show_unshown(color_wheel->getStrengthTag());
    } else if (dynamic_cast<CZTRoundedGreySlider*>(control)) {
        show_unshown(control->getTag());
    }
}

}  // namespace zt1
