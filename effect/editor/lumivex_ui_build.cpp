// Building the editor's content: frame, preview, toolbar, side panel and
// the controls inside it.
#include <cmath>
#include <string>

#include "effect/controls/ccached_nine_part_tiled_bitmap.h"
#include "effect/controls/czt_bitmap.h"
#include "effect/controls/czt_button.h"
#include "effect/controls/czt_color_wheel_xy_pad.h"
#include "effect/controls/czt_image_preview.h"
#include "effect/controls/czt_progress_bar.h"
#include "effect/controls/czt_rounded_grey_slider.h"
#include "effect/controls/czt_scroll_view.h"
#include "effect/controls/make_stretched_bitmap.h"
#include "effect/editor/czt_plugin_toolbar.h"
#include "effect/editor/editor_layout.h"
#include "effect/editor/lumivex_ui.h"
#include "effect/editor/theme_owner.h"
#include "effect/lumivex_parameter_names.h"
#include "framework/get_utils.h"
#include "framework/window.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cnine_part_tiled_bitmap.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/cscroll_view.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/vstgui/ctext_label.h"
#include "platform/vstgui/view_attribute.h"

namespace zt1 {

using namespace VSTGUI;
namespace layout = editor_layout;

namespace {

constexpr CColor panel_grey(47, 47, 47, 255);
constexpr CColor black(0, 0, 0, 255);
constexpr CColor clear_white(255, 255, 255, 0);
constexpr CColor text_grey(200, 200, 200, 255);

// The length includes the terminating zero, so the stored attribute carries it.
void set_tooltip(CView* view, const std::string& text)
{
    view->setAttribute(kCViewTooltipAttribute, static_cast<std::uint32_t>(text.size() + 1), text.c_str());
}

// A scroll view may return no scrollbar; null is skipped.
void colour_scrollbar(CScrollbar* bar, float value)
{
    if (!bar) return;
    bar->setBackgroundColor(black);
    bar->setFrameColor(black);
    bar->setScrollerColor(panel_grey);
    bar->setValue(value);
}

// Control tags use the same id as the parameter of that name, so show_parameter and the value
// callbacks can match a control to its parameter.
std::int32_t id_of(const char* name) { return static_cast<std::int32_t>(object_id(name).value()); }

}  // namespace

// The German picture goes to a German host; with no owner or host the language stays 0 and the
// English one is used.
SharedPointer<CBitmap> lumivex_ui::make_theme_not_available_bitmap()
{
    int host_language = 0;
    if (const auto owner = component.lock()) {
        if (const auto host = owner->get_host()) host_language = host->get_language();
    }
    const char* name = host_language == language_german ? "theme_nicht_verfuegbar.png" : "theme_not_available.png";
    return makeOwned<CZTBitmap>(CResourceDescription(name), 2.0);
}

// The frame is W by H points and zoomed by s, so on screen it fills the preferred size.
bool lumivex_ui::open_frame(double W, double H, double s)
{
    // Releases any frame from an earlier build before a new one replaces it.
    if (frame) frame->forget();
    frame = new CFrame(CRect(0, 0, W, H), nullptr);
    // Without a window, or when the frame cannot open in it, nothing is built.
    if (!window_ || !frame->open(window_->get_view_parent())) {
        // Nothing is built; idle and the refreshes find no frame.
        frame->forget();
        frame = nullptr;
        return false;
    }
    frame->setBackgroundColor(panel_grey);
    // Tooltips appear after 4000 milliseconds.
    frame->enableTooltips(true, 4000);
    frame->setZoom(s);
    return true;
}

void lumivex_ui::add_preview(double W, double H)
{
    const CRect preview_rect = layout::preview(W, H);
    preview = new CZTImagePreview<lumivex_ui>(preview_rect, component);
    // The scroller and the preview start with the same rectangle.
    preview_scroller = new CZTScrollView(
        preview_rect, preview_rect,
        CScrollView::kHorizontalScrollbar | CScrollView::kVerticalScrollbar | CScrollView::kAutoHideScrollbars, 12);
    preview_scroller->setBackgroundColor(black);
    // Both scrollbars start at the middle, 0.5.
    colour_scrollbar(preview_scroller->getHorizontalScrollbar(), 0.5f);
    colour_scrollbar(preview_scroller->getVerticalScrollbar(), 0.5f);
    preview_scroller->addView(preview);
    frame->addView(preview_scroller);
}

void lumivex_ui::add_toolbar(double W, const std::shared_ptr<icomponent_v1>& owner)
{
    toolbar = new CZTPluginToolbar(layout::toolbar(W), frame, owner, window_);
    // The toolbar hears parameter changes as long as it is registered; close and the destructor
    // remove it before the frame goes.
    add_parameter_change_listener(toolbar);
    if (CZTButton* undo = toolbar->getUndoButton()) undo->setVisible(true);
    if (CZTButton* redo = toolbar->getRedoButton()) redo->setVisible(true);
    frame->addView(toolbar);
}

CViewContainer* lumivex_ui::add_side_panel(double W, double H)
{
    auto panel_first = makeOwned<CCachedNinePartTiledBitmap>(makeOwned<CNinePartTiledBitmap>(
        CResourceDescription("panel_first.png"), CNinePartTiledDescription(3, 3, 3, 3)));

    // The scroll area is the full column wide but only content_height high, so the panel scrolls
    // vertically when the column is shorter than 760 points. The content is 12 points narrower
    // (494 minus 482), the width given to the scrollbar.
    side_panel = new CScrollView(layout::side_panel(W, H), CRect(0, 0, layout::column_width, layout::content_height),
                                 CScrollView::kVerticalScrollbar | CScrollView::kDontDrawFrame, 12);
    side_panel->setBackgroundColor(panel_grey);
    if (CScrollbar* bar = side_panel->getVerticalScrollbar()) {
        colour_scrollbar(bar, 0);
        // Each mouse-wheel step moves the scrollbar value by 0.02.
        bar->setWheelInc(0.02f);
    }
    frame->addView(side_panel);

    auto* content = new CViewContainer(layout::side_panel_content());
    // The nine-part background is prepared at the content's size before it is set, so it matches
    // the 482 by 760 area.
    panel_first->prepare(frame, layout::content_width, layout::content_height);
    content->setBackground(panel_first);
    side_panel->addView(content);
    return content;
}

void lumivex_ui::add_theme_controls(CViewContainer* content)
{
    const auto text = [this](const std::string& t) { return get_utils()->localize(language, t); };
    // Requires wheel_bitmap to be set; build_content creates it before calling this.
    const CPoint wheel_size = wheel_bitmap->getSize();

    auto menu_normal = makeOwned<CZTBitmap>(CResourceDescription("preset_menu.png"), 2.0);
    auto menu_clicked = makeOwned<CZTBitmap>(CResourceDescription("preset_menu_clicked.png"), 2.0);
    // The menu picture is stretched to the wheel picture's width. The menu rectangle is one point
    // wider than the picture, the same as the wheel's.
    const int stretched_width = static_cast<int>(wheel_size.x);
    auto menu_picture = make_stretched_bitmap(frame, menu_normal, stretched_width);
    auto menu_picture_clicked = make_stretched_bitmap(frame, menu_clicked, stretched_width);
    // If stretching fails, a 22-point-high row of the same width is assumed.
    const CPoint menu_size = menu_picture ? menu_picture->getSize() : CPoint(stretched_width, 22);

    theme_menu = new COptionMenu(layout::theme_menu(menu_size), this, -1, menu_picture, menu_picture_clicked, 0);
    theme_menu->setFontColor(clear_white);
    theme_menu->setTag(id_of("Theme UID"));
    set_tooltip(theme_menu, text("{en:Select theme}{de:Theme auswählen}"));
    content->addView(theme_menu);

    const std::string prompt = text("{en:Select theme here}{de:Theme hier auswählen}");
    // The name field lies over the menu, ending 24 points before the menu's right edge.
    theme_name_field = new CTextEdit(layout::theme_name_field(menu_size), this, -1, prompt.c_str(), nullptr, 0);
    theme_name_field->setTextInset(CPoint(5, 0));
    theme_name_field->setFrameColor(clear_white);
    theme_name_field->setFontColor(text_grey);
    theme_name_field->setBackColor(clear_white);
    theme_name_field->setHoriAlign(kLeftText);
    theme_name_field->setFont(theme_menu->getFont());
    content->addView(theme_name_field);

    import_button = new CZTButton(layout::import_button(menu_size), this, -1, 0, "button.png");
    import_button->setIcon(makeOwned<CZTBitmap>(CResourceDescription("icon_load.png"), 2.0));
    import_button->setWantsFocus(false);
    // valueChanged matches this tag against load_tag.
    import_button->setTag(static_cast<std::int32_t>(fourCharCode("load")));
    set_tooltip(import_button, text("{en:Import theme from folder}{de:Theme importieren (Ordner auswählen)}"));
    content->addView(import_button);

    // The progress bar and the note share the row from y 70; both start hidden.
    progress_bar = new CZTProgressBar(layout::progress_bar(menu_size));
    progress_bar->setValue(0);
    progress_bar->setBarColor(CColor(26, 186, 0, 255));
    set_tooltip(progress_bar, text("{en:Downloading themes from server...}{de:Themen werden vom Server geholt...}"));
    progress_bar->setVisible(false);
    content->addView(progress_bar);

    updated_label = new CTextLabel(layout::updated_label(menu_size), nullptr, nullptr, 0);
    updated_label->setFont(theme_menu->getFont());
    updated_label->setText(text("{en:The Theme list has been updated.}{de:Die Theme-Liste wurde aktualisiert.}"));
    updated_label->setVisible(false);
    updated_label->setBackColor(clear_white);
    updated_label->setFrameWidth(0);
    updated_label->setFontColor(text_grey);
    updated_label->setHoriAlign(kLeftText);
    updated_label->setTextInset(CPoint(5, 0));
    content->addView(updated_label);
}

void lumivex_ui::add_wheel_and_sliders(CViewContainer* content, CBitmap* handle)
{
    const auto text = [this](const std::string& t) { return get_utils()->localize(language, t); };
    // add_color_wheel sets color_wheel, which the slider rows below depend on for their position.
    add_color_wheel(content, layout::wheel_top, 87, id_of(lumivex_names::angle), id_of(lumivex_names::strength),
                    text("{en:Adjust angle and strength of selected theme}{de:Winkel und Stärke der ausgewählen Theme "
                         "anpassen}"));
    color_wheel->setFrameWidth(3);

    // Each slider row is as wide as the wheel and starts 40, 100 or 160 points below the wheel's
    // bottom.
    const CRect wheel = color_wheel->getViewSize();
    add_slider_row(content, wheel, layout::slider_offsets[0], handle, lumivex_names::hue,
                   text("{en:Increase or decrease the hue component}{de:Stärke des Effektes für die Hue-Komponente "
                        "einstellen}"));
    add_slider_row(content, wheel, layout::slider_offsets[1], handle, lumivex_names::chroma,
                   text("{en:Increase or decrease the chroma component}{de:Stärke des Effektes für die "
                        "Chroma-Komponente einstellen}"));
    add_slider_row(content, wheel, layout::slider_offsets[2], handle, lumivex_names::luminance,
                   text("{en:Increase or decrease the luminance component}{de:Stärke des Effektes für die "
                        "Luminance-Komponente einstellen}"));
}

// The order of steps matters: frame, preview, toolbar, then side panel, whose content holds the
// theme controls and the wheel.
void lumivex_ui::build_content()
{
    // VSTGUI resets a control to its default value when it is clicked with this modifier, so
    // Alt-click resets the controls.
    CControl::kDefaultValueModifier = kAlt;

    const double s = get_utils()->get_ui_scale();
    const view_size size = get_preferred_size();
    // Preferred size is in pixels; dividing by the scale gives points. For example, 1952 by 1520
    // at a scale of 2 gives a 976 by 760 frame, which leaves a 482-point-wide preview.
    const double W = size.width / s;
    const double H = size.height / s;
    // A failed open leaves every view null, which idle and the refresh methods tolerate.
    if (!open_frame(W, H, s)) return;
    add_preview(W, H);

    const auto owner = component.lock();
    const auto host = owner ? owner->get_host() : nullptr;
    // The host's language picks the localized texts; 0 when there is no owner or host.
    language = host ? host->get_language() : 0;
    add_toolbar(W, owner);
    CViewContainer* content = add_side_panel(W, H);

    // A rebuild starts with an empty list, so no pointers into an earlier frame remain.
    sliders.clear();
    // Created before the theme controls, because their width is taken from this picture's size.
    wheel_bitmap = make_theme_not_available_bitmap();
    auto handle = makeOwned<CZTBitmap>(CResourceDescription("slider_handle.png"), 2.0);
    add_theme_controls(content);
    add_wheel_and_sliders(content, handle);

    // Downloads start only for owners that handle themes; close stops them.
    if (const auto product = std::dynamic_pointer_cast<theme_owner>(owner)) product->start_theme_download();
    // Runs last, when every control it updates exists.
    update_theme_display();
}

void lumivex_ui::add_color_wheel(CViewContainer* container, double y_offset, std::uint8_t grey, std::int32_t angle_id,
                                 std::int32_t strength_id, const std::string& tooltip)
{
    // The wheel rectangle is centred across the content with whole-point edges; y_offset gives its
    // top.
    const CRect r = layout::color_wheel(wheel_bitmap->getSize(), y_offset);
    color_wheel = new CZTColorWheelXYPad(r, this, angle_id, strength_id, wheel_bitmap);
    color_wheel->setFrameColor(CColor(grey, grey, grey, 255));
    set_tooltip(color_wheel, tooltip);
    container->addView(color_wheel);
}

void lumivex_ui::add_slider_row(CViewContainer* container, const CRect& wheel, double y_offset, CBitmap* handle,
                                const std::string& name, const std::string& tooltip)
{
    // Without a handle picture, a 20 by 20 handle is assumed, giving a row 38 points high.
    const CPoint handle_size = handle ? handle->getSize() : CPoint(20, 20);
    const CRect r = layout::slider_row(wheel, y_offset, handle_size.y);
    // The handle travels from the row's left edge to its right edge minus the handle's width, so
    // it never overhangs the row.
    auto* slider =
        new CZTRoundedGreySlider(r, this, id_of(name.c_str()), static_cast<std::int32_t>(r.left),
                                 static_cast<std::int32_t>(r.right - handle_size.x), name, handle, CPoint(0, 0), kLeft);
    // The range is 0 to 200 with a default of 100, half of the range, which is a normalized 0.5.
    slider->setMin(0);
    slider->setMax(200);
    slider->setDefaultValue(100);
    // Kept in sliders so move_control can find the slider by its tag.
    sliders.push_back(slider);
    set_tooltip(slider, tooltip);
    container->addView(slider);
}

}  // namespace zt1
