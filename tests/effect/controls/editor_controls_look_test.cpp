// The editor's controls with the real pictures, laid out as the side panel
// and the toolbar place them, at interface scale 1 and 2: crisp at both,
// and written as PNG files into LUMIVEX_LOOK_DIR to be judged by eye.
#include <gtest/gtest.h>

#include "effect/controls/ccached_nine_part_tiled_bitmap.h"
#include "effect/controls/czt_bitmap.h"
#include "effect/controls/czt_button.h"
#include "effect/controls/czt_color_wheel_xy_pad.h"
#include "effect/controls/czt_progress_bar.h"
#include "effect/controls/czt_rounded_grey_slider.h"
#include "effect/controls/make_stretched_bitmap.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/ctext_label.h"
#include "tests/platform/vstgui/look_png.h"
#include "tests/platform/vstgui/pixel_probe.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;

namespace {

constexpr CColor kPanel{47, 47, 47, 255};

// The side panel's content (482 pt wide) down to the sliders, and below it
// one row of toolbar buttons in their states.
class EditorControlsLook : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        zoom = GetParam();
        frame = owned(new CFrame(CRect(0, 0, 482, 720)));
        frame->setBackgroundColor(kPanel);
        ASSERT_TRUE(frame->setZoom(zoom));

        auto panel = makeOwned<zt1::CCachedNinePartTiledBitmap>(makeOwned<CNinePartTiledBitmap>(
            CResourceDescription("panel_first.png"), CNinePartTiledDescription(3, 3, 3, 3)));
        panel->prepare(frame, 482, 720);
        auto* content = new CViewContainer(CRect(0, 0, 482, 720));
        content->setBackground(panel);
        frame->addView(content);

        auto wheel = makeOwned<zt1::CZTBitmap>(CResourceDescription("theme_not_available.png"), 2);
        ASSERT_EQ(wheel->getSize(), CPoint(339, 339));
        auto menuPicture = makeOwned<zt1::CZTBitmap>(CResourceDescription("preset_menu.png"), 2);
        menu = zt1::make_stretched_bitmap(frame, menuPicture, 339);
        ASSERT_TRUE(menu);
        const CCoord l = (482 - (339 + 1)) / 2 - 15, r = l + 339 + 1;
        auto* menuView = new CView(CRect(l, 40, r, 63));
        menuView->setBackground(menu);
        content->addView(menuView);
        auto* name = new CTextLabel(CRect(l, 40, r - 24, 63), "Spectrum");
        name->setStyle(kNoDrawStyle);
        name->setTextInset(CPoint(5, 0));
        name->setHoriAlign(kLeftText);
        name->setFontColor(CColor(200, 200, 200, 255));
        content->addView(name);

        importButton = new zt1::CZTButton(CRect(r + 6, 40, r + 30, 62), nullptr, -1, 0, "button.png");
        importButton->setIcon(makeOwned<zt1::CZTBitmap>(CResourceDescription("icon_load.png"), 2));
        content->addView(importButton);

        auto* bar = new zt1::CZTProgressBar(CRect(l, 70, r, 77));
        bar->setValue(0.6f);
        content->addView(bar);

        pad = new zt1::CZTColorWheelXYPad(CRect(71, 108, 411, 448), nullptr, 1, 2, wheel);
        pad->setFrameColor(CColor(87, 87, 87, 255));
        pad->setFrameWidth(3);
        pad->setStrength(62);
        pad->setAngle(300);
        content->addView(pad);

        auto handle = makeOwned<zt1::CZTBitmap>(CResourceDescription("slider_handle.png"), 2);
        const char* labels[] = {"Hue", "Chroma", "Luminance"};
        const float values[] = {100, 150, 35};
        for (int i = 0; i < 3; ++i) {
            const CCoord top = 448 + 40 + 60 * i;
            auto* row = new zt1::CZTRoundedGreySlider(CRect(71, top, 411, top + 38), nullptr, 10 + i, 71, 391,
                                                      labels[i], handle, CPoint(0, 0), kLeft);
            row->setMin(0);
            row->setMax(200);
            row->setDefaultValue(100);
            row->setValue(values[i]);
            content->addView(row);
        }

        // Toolbar buttons: off, hovered, on, pressed; the scale-1 undo and redo icons.
        struct Button {
            const char* face;
            const char* icon;
            double iconScale, width;
            bool hover, on, pressed;
        };
        const Button buttons[] = {
            {"button.png", "help.png", 2, 23, false, false, false},
            {"button.png", "save.png", 2, 23, true, false, false},
            {"button.png", "delete_disabled.png", 2, 23, false, false, false},
            {"button_lut.png", "lut_export.png", 2, 46, false, false, false},
            {"button.png", "step_back.png", 1, 23, false, false, false},
            {"button.png", "step_forward.png", 1, 23, true, false, false},
            {"button.png", "reset.png", 2, 23, false, false, true},
            {"button.png", "close.png", 2, 23, false, false, false},
            {"button.png", "bypass.png", 2, 23, false, true, false},
        };
        CCoord x = 20;
        for (const Button& b : buttons) {
            auto* button = new zt1::CZTButton(CRect(x, 680, x + b.width, 702), nullptr, -1, 1, b.face);
            button->setIcon(makeOwned<zt1::CZTBitmap>(CResourceDescription(b.icon), b.iconScale));
            content->addView(button);
            CPoint inside(x + 5, 690);
            if (b.hover) button->onMouseEntered(inside, 0);
            if (b.on) button->setValue(1);
            if (b.pressed) button->onMouseDown(inside, kLButton);
            toolbar.push_back(button);
            x += b.width + 4;
        }
    }
    void TearDown() override
    {
        for (auto* b : toolbar)
            if (b->getPressed()) b->onMouseCancel();
    }
    CColor at(CCoord x, CCoord y)
    {
        return pixel_at(frame->getBackBuffer(), static_cast<int>(x * zoom), static_cast<int>(y * zoom));
    }

    int zoom = 1;
    SharedPointer<CFrame> frame;
    SharedPointer<CBitmap> menu;
    zt1::CZTButton* importButton = nullptr;
    zt1::CZTColorWheelXYPad* pad = nullptr;
    std::vector<zt1::CZTButton*> toolbar;
};

TEST_P(EditorControlsLook, PicturesLandOnDevicePixelsAtTheInterfaceScale)
{
    frame->render();
    lumivex_test::save_look(frame, "editor_controls_zoom" + std::to_string(zoom));

    // The scale-1 button face comes from its own pixels at zoom 1 and from
    // its @2x twin at zoom 2, copied exactly, not scaled.
    CBitmap face(CResourceDescription(zoom == 1 ? "button.png" : "button@2x.png"));
    ASSERT_FALSE(face.isEmpty());
    cairo_surface_t* source = face.getPlatformBitmap()->getSurface();
    const CRect r = importButton->getViewSize();
    const int left = static_cast<int>(r.left * zoom), top = static_cast<int>(r.top * zoom);
    int differing = 0;
    for (int y = 0; y < 22 * zoom; ++y)
        for (int x = 0; x < 23 * zoom; ++x) {
            const CColor drawn = pixel_at(frame->getBackBuffer(), left + x, top + y);
            const CColor picture = pixel_at(source, x, y);
            // Where the face is opaque the frame shows it unchanged (the icon lies over its middle).
            if (picture.alpha == 255 && (x < 2 * zoom || y < 2 * zoom) && drawn != picture) ++differing;
        }
    EXPECT_EQ(differing, 0);

    // The panel's hairline: one point of device pixels, then the panel grey.
    const CColor hairline = at(240, 0);
    EXPECT_LT(hairline.red, 47);
    EXPECT_EQ(pixel_at(frame->getBackBuffer(), 240 * zoom, zoom - 1), hairline);
    EXPECT_EQ(pixel_at(frame->getBackBuffer(), 240 * zoom, zoom), kPanel);

    // The stretched menu was rendered at the frame's zoom.
    EXPECT_EQ(menu->getPlatformBitmap()->getSize(), CPoint(339 * zoom, 22 * zoom));
    // The bar's edge is sharp: green up to 60 %, panel grey right after.
    const CCoord barEnd = 56 + 340 * 0.6;
    EXPECT_EQ(at(barEnd - 0.5, 73), CColor(26, 186, 0, 255));
    EXPECT_EQ(at(barEnd + 0.5, 73), kPanel);
}

INSTANTIATE_TEST_SUITE_P(Zoom, EditorControlsLook, ::testing::Values(1, 2));

}  // namespace
