// The toolbar drawn at interface scales 1 and 2, written for judging by eye.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/effect/editor/toolbar_fixture.h"
#include "tests/platform/vstgui/look_png.h"
#include "tests/platform/vstgui/pixel_probe.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;
using zt1::CZTButton;

namespace {

class ToolbarLook : public zt1::test::product_toolbar, public ::testing::WithParamInterface<double> {
protected:
    ToolbarLook()
    {
        frame_height = 64;
        zoom = GetParam();
    }
    // A pixel of the back buffer at a point of the toolbar.
    CColor at(CCoord x, CCoord y) const
    {
        return pixel_at(rig->frame->getBackBuffer(), static_cast<int>(x * zoom), static_cast<int>(y * zoom));
    }
    // Every pixel a view covers, after a fresh render.
    std::vector<std::uint32_t> pixels_of(CView* view)
    {
        rig->frame->render();
        CRect r = view->getViewSize();
        CPoint origin = r.getTopLeft();
        view->localToFrame(origin);
        std::vector<std::uint32_t> all;
        for (CCoord y = 0; y < r.getHeight() * zoom; ++y)
            for (CCoord x = 0; x < r.getWidth() * zoom; ++x) {
                const CColor c = pixel_at(rig->frame->getBackBuffer(), static_cast<int>(origin.x * zoom + x),
                                          static_cast<int>(origin.y * zoom + y));
                all.push_back(static_cast<std::uint32_t>(c.red) << 24 | c.green << 16 | c.blue << 8 | c.alpha);
            }
        return all;
    }
    CPoint pixel_of(CView* view) const { return rig->pixel_of(view); }
};

// Taller, so that the open preset list shows below the menu.
class ToolbarMenuLook : public ToolbarLook {
protected:
    ToolbarMenuLook() { frame_height = 150; }
};

}  // namespace

TEST_P(ToolbarLook, DrawsBothPanelsAndEveryButton)
{
    rig->tick();
    rig->frame->render();
    cairo_surface_t* s = rig->frame->getBackBuffer();
    ASSERT_EQ(cairo_image_surface_get_width(s), static_cast<int>(494 * zoom));
    ASSERT_EQ(cairo_image_surface_get_height(s), static_cast<int>(64 * zoom));
    const CColor magenta(255, 0, 255, 255);
    // Both panels are drawn from their prepared backgrounds, never as the marker of an unprepared size.
    for (const CPoint p :
         {CPoint(2, 2), CPoint(247, 16), CPoint(491, 30), CPoint(2, 34), CPoint(330, 48), CPoint(491, 62)}) {
        EXPECT_NE(at(p.x, p.y), magenta) << p.x << ", " << p.y;
        EXPECT_EQ(at(p.x, p.y).alpha, 255) << p.x << ", " << p.y;
    }
    // Every button shows its face: its middle differs from the bare panel beside the row.
    const CColor panel = at(330, 48);
    for (CView* b : {static_cast<CView*>(toolbar->getSaveButton()), static_cast<CView*>(toolbar->getExportButton()),
                     static_cast<CView*>(toolbar->getBypassButton()), static_cast<CView*>(toolbar->getUndoButton())}) {
        CPoint c = b->getViewSize().getCenter();
        b->localToFrame(c);
        EXPECT_NE(at(c.x, c.y), panel);
    }
    lumivex_test::save_look(rig->frame, zoom == 1 ? "toolbar" : "toolbar@2x");
}

// Each state reads at a glance: a preset that can be deleted, a hovered
// button, a held button and the effect switched off all change the picture.
TEST_P(ToolbarLook, EveryStateChangesThePicture)
{
    rig->tick();
    CZTButton* del = toolbar->getDeleteButton();
    CZTButton* reset = toolbar->getResetButton();
    CZTButton* undo = toolbar->getUndoButton();
    CZTButton* bypass = toolbar->getBypassButton();
    const auto del_disabled = pixels_of(del);
    const auto reset_idle = pixels_of(reset);
    const auto undo_idle = pixels_of(undo);
    const auto bypass_on = pixels_of(bypass);

    // Switched off first: a later parameter change would disable the delete button again.
    component->set_bypass(true);
    rig->tick();
    ASSERT_EQ(bypass->getValue(), 0.0f);
    EXPECT_NE(pixels_of(bypass), bypass_on) << "the effect switched off";

    rig->type_name("warm");
    rig->click(toolbar->getSaveButton());
    ASSERT_TRUE(del->getMouseEnabled());
    EXPECT_NE(pixels_of(del), del_disabled) << "a deletable preset";

    rig->press(undo);
    ASSERT_TRUE(undo->getPressed());
    EXPECT_NE(pixels_of(undo), undo_idle) << "held";
    rig->frame->platformOnMouseCancel();
    ASSERT_FALSE(undo->getPressed());

    rig->frame->platformOnMouseMoved(pixel_of(reset), 0);
    ASSERT_TRUE(reset->getHover());
    EXPECT_NE(pixels_of(reset), reset_idle) << "hovered";
    lumivex_test::save_look(rig->frame, zoom == 1 ? "toolbar_states" : "toolbar_states@2x");
    rig->release(undo);
}

TEST_P(ToolbarMenuLook, TheOpenPresetListInTheEditorsLook)
{
    for (const char* name : {"cold", "warm", "night"}) {
        rig->type_name(name);
        rig->click(toolbar->getSaveButton());
    }
    rig->click(toolbar->getPresetMenu());
    auto* list = toolbar->getPresetMenu()->getOpenPopup();
    ASSERT_NE(list, nullptr);
    // The entry of "night" under the mouse.
    const CPoint c = list->getEntryRect(3).getCenter();
    rig->frame->platformOnMouseMoved(CPoint(c.x * zoom, c.y * zoom), 0);
    ASSERT_EQ(list->getHighlight(), 3);
    // The list fades in over its animation time.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    rig->frame->idle();
    rig->frame->render();
    // The list's background is the editor's dark grey, nearly opaque; the
    // highlighted entry stands out in black.
    const CRect entry = list->getEntryRect(2);
    const CColor background = at(entry.right - 3, entry.top + 1);
    EXPECT_NEAR(background.red, 47, 3);
    EXPECT_NEAR(background.green, 47, 3);
    const CRect highlighted = list->getEntryRect(3);
    const CColor selected = at(highlighted.right - 3, highlighted.top + 1);
    EXPECT_LT(selected.red, 10);
    lumivex_test::save_look(rig->frame, zoom == 1 ? "toolbar_menu" : "toolbar_menu@2x");
    list->close(-1);
}

INSTANTIATE_TEST_SUITE_P(zoom, ToolbarMenuLook, ::testing::Values(1.0, 2.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 1 ? std::string("scale1") : std::string("scale2");
                         });

INSTANTIATE_TEST_SUITE_P(zoom, ToolbarLook, ::testing::Values(1.0, 2.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 1 ? std::string("scale1") : std::string("scale2");
                         });
