// The toolbar drawn at interface scales 1 and 2, written for judging by eye.
#include <gtest/gtest.h>

#include "tests/effect/editor/toolbar_fixture.h"
#include "tests/platform/vstgui/look_png.h"
#include "tests/platform/vstgui/pixel_probe.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;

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
    for (const CPoint p : {CPoint(2, 2), CPoint(247, 16), CPoint(491, 30), CPoint(2, 34), CPoint(330, 48),
                           CPoint(491, 62)}) {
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

INSTANTIATE_TEST_SUITE_P(zoom, ToolbarLook, ::testing::Values(1.0, 2.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 1 ? std::string("scale1") : std::string("scale2");
                         });
