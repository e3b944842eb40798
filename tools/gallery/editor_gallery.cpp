/*
 * Builds two gallery sections from the editor's own controls, each helper creating one control in
 * a fixed sample state at a rectangle handed out by gallery_section and adding it to the frame.
 * add_editor_controls puts the preview and the wheel side by side and stacks the sliders and the
 * progress bar under them with cell_under; add_editor_pictures fills rows of four buttons, then
 * the logo with the menu field, then the panel.
 */
#include "tools/gallery/editor_gallery.h"

#include "effect/controls/ccached_nine_part_tiled_bitmap.h"
#include "effect/controls/czt_bitmap.h"
#include "effect/controls/czt_button.h"
#include "effect/controls/czt_color_wheel_xy_pad.h"
#include "effect/controls/czt_image_preview.h"
#include "effect/controls/czt_progress_bar.h"
#include "effect/controls/czt_rounded_grey_slider.h"
#include "effect/controls/czt_scroll_view.h"
#include "effect/controls/make_stretched_bitmap.h"
#include "platform/vstgui/ctext_label.h"
#include "tools/gallery/gallery_page.h"
#include "tools/gallery/gallery_picture.h"

namespace zt1 {
// Only named as the template argument of CZTImagePreview.
class lumivex_ui;
}

namespace zt1::tools {

using namespace VSTGUI;

namespace {

// One slider row's height, and the gap between rows.
constexpr CCoord kSliderRow = 38;
// Three rows with two gaps make the slider column 3 × 38 + 2 × 10 = 134 points high.
constexpr CCoord kSliderGap = 10;
// A cell of the button grid.
constexpr CCoord kButtonCell = 105;

// Loads a named resource as a CZTBitmap at the given scale factor.
SharedPointer<CBitmap> picture(const char* name, double scale)
{
    return makeOwned<CZTBitmap>(CResourceDescription(name), scale);
}

// As the editor builds it: black, scrollbars in the panel grey, at the middle.
void add_preview(CFrame* frame, const CRect& size, std::weak_ptr<icomponent_v1> component)
{
    auto* scroller = new CZTScrollView(
        size, size,
        CScrollView::kHorizontalScrollbar | CScrollView::kVerticalScrollbar | CScrollView::kAutoHideScrollbars, 12);
    scroller->setBackgroundColor(CColor(0, 0, 0, 255));
    for (CScrollbar* bar : {scroller->getHorizontalScrollbar(), scroller->getVerticalScrollbar()}) {
        bar->setBackgroundColor(CColor(0, 0, 0, 255));
        bar->setFrameColor(CColor(0, 0, 0, 255));
        bar->setScrollerColor(CColor(47, 47, 47, 255));
        bar->setValue(0.5f);
    }
    // Placed at the scroller's origin, since the scroller's children use its own coordinates.
    auto* preview = new CZTImagePreview<lumivex_ui>(CRect(size).originize(), std::move(component));
    scroller->addView(preview);
    frame->addView(scroller);
    // A frame as the After Effects adapter downscales it, converted as in the editor's idle.
    preview->setImage(*make_gallery_picture(1600, 900));
    preview->updateBitmap();
}

// The wheel as the side panel shows it before a theme has loaded.
void add_wheel(CFrame* frame, const CRect& size)
{
    auto* pad = new CZTColorWheelXYPad(size, nullptr, 1, 2, picture("theme_not_available.png", 2));
    pad->setFrameColor(CColor(87, 87, 87, 255));
    pad->setFrameWidth(3);
    pad->setStrength(62);
    pad->setAngle(300);
    frame->addView(pad);
}

void add_sliders(CFrame* frame, const CRect& area)
{
    // The handle's width shortens the slider's travel so the handle stays inside the row.
    SharedPointer<CBitmap> handle = picture("slider_handle.png", 2);
    const struct {
        const char* label;
        float value;
    } rows[] = {{"Hue", 100}, {"Chroma", 150}, {"Luminance", 35}};
    CCoord top = area.top;
    for (const auto& row : rows) {
        auto* slider = new CZTRoundedGreySlider(
            CRect(area.left, top, area.right, top + kSliderRow), nullptr, -1, static_cast<std::int32_t>(area.left),
            static_cast<std::int32_t>(area.right - handle->getWidth()), row.label, handle, CPoint(0, 0), kLeft);
        slider->setMin(0);
        slider->setMax(200);
        slider->setDefaultValue(100);
        slider->setValue(row.value);
        frame->addView(slider);
        // Each row starts 48 points below the previous one.
        top += kSliderRow + kSliderGap;
    }
}

// Flags for the state a button is put into after it is added.
struct button_state {
    bool hovered = false;
    bool on = false;
};

void add_button(CFrame* frame, const CRect& cell, const char* face, const char* icon, double icon_scale,
                button_state state)
{
    // Compared as std::string, because == on two char pointers would compare addresses; the LUT
    // face is twice as wide.
    const CCoord width = std::string(face) == "button_lut.png" ? 46 : 23;
    auto* button = new CZTButton(CRect(cell.left, cell.top, cell.left + width, cell.top + 22), nullptr, -1, 1, face);
    button->setIcon(picture(icon, icon_scale));
    frame->addView(button);
    // The centre of the button's own rectangle, passed as a point inside it to fake the pointer
    // entering.
    CPoint inside = button->getViewSize().getCenter();
    if (state.hovered) button->onMouseEntered(inside, 0);
    // Value 1 shows the button as on.
    if (state.on) button->setValue(1);
}

// The preset menu's picture stretched to the field's width, with a name in it.
void add_menu_field(CFrame* frame, const CRect& size)
{
    SharedPointer<CBitmap> field =
        make_stretched_bitmap(frame, picture("preset_menu.png", 2), static_cast<int>(size.getWidth()));
    // If the picture cannot be stretched, neither the field nor its name is added.
    if (!field) return;
    auto* view = new CView(CRect(size.left, size.top, size.right, size.top + field->getHeight()));
    view->setBackground(field);
    frame->addView(view);
    // The name ends 24 points short of the field's right edge.
    auto* name = new CTextLabel(CRect(size.left, size.top, size.right - 24, size.top + field->getHeight()), "Spectrum");
    // No background or frame, so only the text shows over the stretched picture.
    name->setStyle(kNoDrawStyle);
    name->setTextInset(CPoint(5, 0));
    name->setHoriAlign(kLeftText);
    name->setFontColor(CColor(200, 200, 200, 255));
    frame->addView(name);
}

void add_panel(CFrame* frame, const CRect& size)
{
    auto panel = makeOwned<CCachedNinePartTiledBitmap>(makeOwned<CNinePartTiledBitmap>(
        CResourceDescription("panel_first.png"), CNinePartTiledDescription(3, 3, 3, 3)));
    // Prepared for the view's exact size before it becomes the view's background.
    panel->prepare(frame, size.getWidth(), size.getHeight());
    auto* view = new CView(size);
    view->setBackground(panel);
    frame->addView(view);
}

void add_logo(CFrame* frame, const CRect& cell)
{
    SharedPointer<CBitmap> logo = picture("logo_small.png", 2);
    // The view takes the logo's own size.
    auto* view = new CView(CRect(cell.left, cell.top, cell.left + logo->getWidth(), cell.top + logo->getHeight()));
    view->setBackground(logo);
    frame->addView(view);
}

}  // namespace

void add_editor_controls(CFrame* frame, const CRect& area, std::weak_ptr<icomponent_v1> component)
{
    gallery_section s(frame, "Editor controls", area);
    // In the 920-point editor area the preview spans x 720 to 1240; the wheel then starts at 1260
    // and ends at 1600, exactly the right margin, so both share one row.
    const CRect preview = s.cell("CZTScrollView with CZTImagePreview", 520, 248);
    add_preview(frame, preview, std::move(component));
    const CRect wheel = s.cell("CZTColorWheelXYPad, no theme, angle 300, strength 62", 340, 340);
    add_wheel(frame, wheel);
    add_sliders(frame,
                s.cell_under(preview, "CZTRoundedGreySlider", preview.getWidth(), 3 * kSliderRow + 2 * kSliderGap));
    // The bar leaves the panel showing where it is not filled: the panel's grey behind it.
    const CRect bar_size = s.cell_under(wheel, "CZTProgressBar, 60 %", wheel.getWidth(), 7);
    // Added before the bar so it lies under it.
    auto* panel = new CViewContainer(bar_size);
    panel->setBackgroundColor(kGalleryPage);
    frame->addView(panel);
    auto* bar = new CZTProgressBar(bar_size);
    bar->setValue(0.6f);
    frame->addView(bar);
}

void add_editor_pictures(CFrame* frame, const CRect& area)
{
    gallery_section s(frame, "Editor buttons and pictures", area);
    // Cells of 105 points: four with three gaps take 480 points, the width of the 520-point area
    // less its two margins.
    add_button(frame, s.cell("CZTButton", kButtonCell, 22), "button.png", "help.png", 2, {});
    add_button(frame, s.cell("... hovered", kButtonCell, 22), "button.png", "save.png", 2, {true, false});
    add_button(frame, s.cell("... on", kButtonCell, 22), "button.png", "bypass.png", 2, {false, true});
    // Only the icon shows this state; the button itself is left as in the first cell.
    add_button(frame, s.cell("... disabled", kButtonCell, 22), "button.png", "delete_disabled.png", 2, {});
    s.next_row();

    // The undo and redo icons are drawn for scale 1 and come with an @2x twin.
    add_button(frame, s.cell("... scale-1 icon", kButtonCell, 22), "button.png", "step_back.png", 1, {});
    add_button(frame, s.cell("... scale-1, hovered", kButtonCell, 22), "button.png", "step_forward.png", 1,
               {true, false});
    add_button(frame, s.cell("... on, hovered", kButtonCell, 22), "button.png", "bypass.png", 2, {true, true});
    add_button(frame, s.cell("... LUT", kButtonCell, 22), "button_lut.png", "lut_export.png", 2, {});
    s.next_row();

    add_logo(frame, s.cell("CZTBitmap, logo", kButtonCell, 20));
    add_menu_field(frame,
                   s.cell("make_stretched_bitmap, preset menu", 3 * kButtonCell + 2 * gallery_section::kGap, 22));
    s.next_row();

    // Four cells with three gaps, the full 480-point row.
    add_panel(frame, s.cell("CCachedNinePartTiledBitmap, panel", 4 * kButtonCell + 3 * gallery_section::kGap, 60));
}

}  // namespace zt1::tools
