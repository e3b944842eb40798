// Picture buttons: the background's pressed half while held, the icon's
// rows (off, on) and columns (normal, hovered), on whole points at every zoom.
#include <gtest/gtest.h>

#include "effect/controls/czt_bitmap.h"
#include "effect/controls/czt_button.h"
#include "framework/module_instance.h"
#include "platform/vstgui/cframe.h"
#include "platform/win32/module_resources.h"
#include "tests/effect/controls/recording_draw_context.h"
#include "tests/platform/vstgui/control_log.h"
#include "tests/platform/vstgui/geometry_print.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/platform/vstgui/png_fixture.h"

using namespace VSTGUI;
using lumivex_test::Calls;
using lumivex_test::make_png;
using lumivex_test::pixel_at;
using zt1::CZTButton;

namespace {

// Face colours: the normal half sits above the pressed half.
constexpr CColor kNormalFace{200, 0, 0, 255}, kPressedFace{0, 0, 200, 255};
// Icon cell colours: the rows are off and on, the columns normal and hovered.
constexpr CColor kOff{10, 10, 10, 255}, kOffHover{60, 60, 60, 255}, kOn{0, 150, 0, 255}, kOnHover{0, 250, 0, 255};

// A module with "face.png", 23 x 44 px (normal face above the pressed one)
// and its "face@2x.png"; the icon: four 22 x 22 pt cells at scale 2.
class PictureButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The entries point into the member PNG vectors, so they stay valid for the whole fixture.
        entries = {{"face.png", face.data(), face.size()}, {"face@2x.png", face2.data(), face2.size()}};
        table = {entries.data(), entries.size()};
        // The static char's address serves as a module handle. register_module_resources ties the
        // table to it, and module_instance makes the button's resource lookup use it; TearDown
        // clears it again.
        static char fake_module_base;
        zt1::win32::register_module_resources(reinterpret_cast<HMODULE>(&fake_module_base), &table);
        zt1::module_instance = reinterpret_cast<HMODULE>(&fake_module_base);

        // Loaded at scale 2, the 88 x 88 px sheet is 44 x 44 points, which gives four 22-pt cells.
        icon = CBitmap::fromPNG(iconSheet.data(), iconSheet.size(), 2);
        frame = owned(new CFrame(CRect(0, 0, 60, 40)));
        // The button is 23 x 22 points, the height of one face half.
        button = new CZTButton(CRect(10, 10, 33, 32), &log, 3, CTextButton::kKickStyle, "face.png");
        button->setIcon(icon);
        frame->addView(button);
    }
    void TearDown() override { zt1::module_instance = nullptr; }

    // What the button draws: the background's and the icon's source offsets.
    std::pair<CPoint, CPoint> offsets()
    {
        auto context = owned(new lumivex_test::RecordingDrawContext(60, 40));
        button->draw(context);
        // Background first, icon second. On a mismatch it returns an empty pair, so the callers'
        // checks fail without reading past the vector.
        EXPECT_EQ(context->pictures.size(), 2u);
        if (context->pictures.size() != 2) return {};
        EXPECT_EQ(context->pictures[0].dest, CRect(10, 10, 33, 32));
        // The 23-pt width leaves one spare point beside the 22-pt cell. All of it goes to the left
        // instead of half a point on each side.
        EXPECT_EQ(context->pictures[1].dest, CRect(11, 10, 33, 32)) << "the 22-pt cell on whole points";
        return {context->pictures[0].offset, context->pictures[1].offset};
    }
    // The pixel at a point with the frame rendered at a zoom; input stays at zoom 1.
    CColor shown(double zoom, CPoint at)
    {
        frame->setZoom(zoom);
        frame->render();
        const CColor c = pixel_at(frame->getBackBuffer(), static_cast<int>(at.x * zoom), static_cast<int>(at.y * zoom));
        // Zoom goes back to 1 so the mouse events in the tests stay in points.
        frame->setZoom(1);
        return c;
    }

    std::vector<std::uint8_t> face = make_png(23, 44, [](int, int y) { return y < 22 ? kNormalFace : kPressedFace; });
    // The @2x face is twice the size: its pressed half starts at y 44 px.
    std::vector<std::uint8_t> face2 = make_png(46, 88, [](int, int y) { return y < 44 ? kNormalFace : kPressedFace; });
    std::vector<std::uint8_t> iconSheet = make_png(88, 88, [](int x, int y) {
        // A one-pixel dark outline round each cell, so that a cell drawn a
        // pixel off shows.
        if (x % 44 == 0 || y % 44 == 0) return CColor(0, 0, 0, 255);
        // Top half off, bottom half on; left half normal, right half hovered.
        return y < 44 ? (x < 44 ? kOff : kOffHover) : (x < 44 ? kOn : kOnHover);
    });
    std::vector<lumivex_resource> entries;
    lumivex_resource_table table{};
    lumivex_test::ControlLog log;
    SharedPointer<CBitmap> icon;
    SharedPointer<CFrame> frame;
    CZTButton* button = nullptr;
};

TEST_F(PictureButton, IconRowsFollowOnAndColumnsFollowHover)
{
    EXPECT_EQ(offsets().second, CPoint(0, 0));
    // 0.7 counts as on and 0.5 as off, so the switch point lies above 0.5.
    button->setValue(0.7f);
    EXPECT_TRUE(button->getOn());
    EXPECT_EQ(offsets().second, CPoint(0, 22));
    button->setValue(0.5f);
    EXPECT_FALSE(button->getOn());
    EXPECT_EQ(offsets().second, CPoint(0, 0));

    frame->platformOnMouseMoved({20, 20}, 0);  // the pointer comes in
    EXPECT_TRUE(button->getHover());
    EXPECT_EQ(offsets().second, CPoint(22, 0));
    button->setValue(1);
    EXPECT_EQ(offsets().second, CPoint(22, 22));
    for (double zoom : {1.0, 2.0}) EXPECT_EQ(shown(zoom, {22, 21}), kOnHover) << zoom;
    frame->platformOnMouseMoved({50, 35}, 0);  // and leaves
    EXPECT_FALSE(button->getHover());
    EXPECT_EQ(offsets().second, CPoint(0, 22));
    for (double zoom : {1.0, 2.0}) EXPECT_EQ(shown(zoom, {22, 21}), kOn) << zoom;
    // The cell's outline lands on the button's whole points: crisp at zoom 2.
    frame->setZoom(2);
    frame->render();
    // At zoom 2, device x 22 is point 11, the cell's left outline; x 23 is already inside the
    // cell.
    EXPECT_EQ(pixel_at(frame->getBackBuffer(), 22, 24), CColor(0, 0, 0, 255));
    EXPECT_EQ(pixel_at(frame->getBackBuffer(), 23, 24), kOn);
}

TEST_F(PictureButton, ThePressedHalfShowsWhileHeldUntilReleaseOrCancel)
{
    ASSERT_EQ(button->getBackground()->getNumBitmaps(), 2u) << "face@2x.png is its scale-2 picture";
    EXPECT_EQ(offsets().first, CPoint(0, 0));
    frame->platformOnMouseDown({20, 20}, kLButton);
    EXPECT_TRUE(button->getPressed());
    EXPECT_EQ(offsets().first, CPoint(0, 22));
    for (double zoom : {1.0, 2.0}) EXPECT_EQ(shown(zoom, {10, 20}), kPressedFace) << zoom;
    frame->platformOnMouseUp({20, 20}, 0);
    EXPECT_FALSE(button->getPressed());
    EXPECT_EQ(offsets().first, CPoint(0, 0));
    for (double zoom : {1.0, 2.0}) EXPECT_EQ(shown(zoom, {10, 20}), kNormalFace) << zoom;
    // One click, reported with value 1; a kick button falls back to off.
    EXPECT_EQ(log.calls, Calls({"begin", "changed 1", "end"}));
    EXPECT_FALSE(button->getOn());

    frame->platformOnMouseDown({20, 20}, kLButton);
    EXPECT_TRUE(button->getPressed());
    // A cancel ends the press without another change: the change count stays at one.
    frame->platformOnMouseCancel();
    EXPECT_FALSE(button->getPressed()) << "a cancelled press must not stay drawn pressed";
    EXPECT_FALSE(button->getOn());
    EXPECT_EQ(offsets().first, CPoint(0, 0));
    EXPECT_EQ(log.changes(), 1);

    // A right press is no press.
    frame->platformOnMouseDown({20, 20}, kRButton);
    EXPECT_FALSE(button->getPressed());
}

TEST_F(PictureButton, AnOnOffButtonStaysOnAndACopyKeepsItsFlags)
{
    button->setStyle(CTextButton::kOnOffStyle);
    frame->platformOnMouseDown({20, 20}, kLButton);
    frame->platformOnMouseUp({20, 20}, 0);
    EXPECT_TRUE(button->getOn());
    // Offset (22, 22): the on row and the hovered column.
    EXPECT_EQ(offsets().second, CPoint(22, 22)) << "on, and the pointer is still over it";
    SharedPointer<CView> copy = owned(button->newCopy());
    auto* twin = dynamic_cast<CZTButton*>(copy.get());
    ASSERT_TRUE(twin);
    EXPECT_TRUE(twin->getOn());
    EXPECT_TRUE(twin->getHover());
    EXPECT_EQ(twin->getIcon(), button->getIcon());
    EXPECT_EQ(twin->getBackground(), button->getBackground());
}

TEST(PictureButtonWithoutPictures, DrawsNothingAndStillClicks)
{
    lumivex_test::ControlLog log;
    auto frame = owned(new CFrame(CRect(0, 0, 40, 40)));
    // A null name gives no background.
    auto* button = new CZTButton(CRect(0, 0, 23, 22), &log, 1, CTextButton::kKickStyle, nullptr);
    frame->addView(button);
    EXPECT_FALSE(button->getBackground());
    auto context = owned(new lumivex_test::RecordingDrawContext(40, 40));
    button->draw(context);
    EXPECT_TRUE(context->pictures.empty());
    frame->platformOnMouseDown({5, 5}, kLButton);
    frame->platformOnMouseUp({5, 5}, 0);
    EXPECT_EQ(log.changes(), 1);
    // A missing resource is no background either.
    auto* missing = new CZTButton(CRect(0, 0, 23, 22), &log, 1, CTextButton::kKickStyle, "no_such_face.png");
    frame->addView(missing);
    // A missing resource still yields a background object, but it is empty and nothing is drawn
    // from it.
    ASSERT_TRUE(missing->getBackground());
    EXPECT_TRUE(missing->getBackground()->isEmpty());
    missing->draw(context);
    EXPECT_TRUE(context->pictures.empty());
}

}  // namespace
