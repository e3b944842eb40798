// The colour-wheel pad: the kit's packed position turned into angle and
// strength and back, a disc that only answers inside itself, one-edit right
// click resets and a wheel that never moves it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "effect/controls/czt_color_wheel_xy_pad.h"
#include "platform/vstgui/cframe.h"
#include "tests/effect/controls/recording_draw_context.h"
#include "tests/platform/vstgui/control_log.h"
#include "tests/platform/vstgui/geometry_print.h"
#include "tests/platform/vstgui/recording_view.h"

using namespace VSTGUI;
using lumivex_test::Calls;
using zt1::CZTColorWheelXYPad;

namespace {

// The editor's pad: 340 x 340 points at (71, 108), a 12-point handle with a
// 2.5-point ring, over a view that records what falls through to it.
class WheelPad : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = owned(new CFrame(CRect(0, 0, 482, 560)));
        below = new lumivex_test::RecordingView(kArea, "below", &fallen);
        frame->addView(below);
        pad = new CZTColorWheelXYPad(kArea, &listener, 11, 22, nullptr);
        frame->addView(pad);
    }
    void place(float x, float y) { pad->setValue(CXYPad::calculateValue(x, y)); }

    static constexpr CRect kArea{71, 108, 411, 448};
    static constexpr CPoint kCentre{241, 278};
    const float radius = static_cast<float>((340 - (12 - 2.5) * 0.5) / 340);
    // The presses the view below got.
    std::vector<std::string> presses() const
    {
        std::vector<std::string> out;
        for (const auto& e : fallen)
            if (e.find(":down:") != std::string::npos) out.push_back(e);
        return out;
    }

    lumivex_test::ControlLog listener;
    std::vector<std::string> fallen;
    SharedPointer<CFrame> frame;
    lumivex_test::RecordingView* below = nullptr;
    CZTColorWheelXYPad* pad = nullptr;
};

TEST_F(WheelPad, StartsAtThePackedCentreWithItsDiscRadiusFromHandleAndRing)
{
    EXPECT_FLOAT_EQ(pad->getValue(), 0.50005f);
    EXPECT_FLOAT_EQ(pad->getDefaultValue(), 0.50005f);
    EXPECT_EQ(pad->getAngle(), 0);
    EXPECT_EQ(pad->getStrength(), 0);
    EXPECT_EQ(pad->getTag(), -1);
    EXPECT_EQ(pad->getAngleTag(), 11);
    EXPECT_EQ(pad->getStrengthTag(), 22);
    EXPECT_EQ(pad->getRoundRectRadius(), 12);
    EXPECT_EQ(pad->getFrameWidth(), 2.5);
    EXPECT_EQ(pad->getFontColor(), CColor(255, 255, 255, 0));
    EXPECT_EQ(pad->getListener(), &listener);
    EXPECT_FLOAT_EQ(pad->getWheelRadius(), radius);

    // The editor's later ring width alone keeps the radius; a new handle size
    // takes the ring width of the moment.
    pad->setFrameWidth(3);
    EXPECT_FLOAT_EQ(pad->getWheelRadius(), radius);
    pad->setRoundRectRadius(14);
    EXPECT_FLOAT_EQ(pad->getWheelRadius(), static_cast<float>((340 - (14 - 3) * 0.5) / 340));

    // A copy keeps tags, angle, strength and radius.
    place(0.25f, 0.25f);
    SharedPointer<CView> copy = owned(pad->newCopy());
    auto* twin = dynamic_cast<CZTColorWheelXYPad*>(copy.get());
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->getAngleTag(), 11);
    EXPECT_EQ(twin->getAngle(), pad->getAngle());
    EXPECT_EQ(twin->getStrength(), pad->getStrength());
    EXPECT_EQ(twin->getWheelRadius(), pad->getWheelRadius());
}

TEST_F(WheelPad, AnglesAndStrengthsOfTheFourDirectionsAndTheDiagonals)
{
    const float half = 0.5f / radius * 100, diagonal = std::sqrt(0.5f) / radius * 100;
    struct Case {
        float x, y, angle, strength;
    };
    // In this order each direction follows another, so a stale angle shows.
    const Case cases[] = {
        {0.5f, 0, 0, 100},        {0.25f, 0.25f, 45, diagonal},
        {0, 0.5f, 90, 100},       {0.25f, 0.75f, 135, diagonal},
        {0.5f, 1, 180, 100},      {0.75f, 0.75f, 225, diagonal},
        {1, 0.5f, 270, 100},      {0.75f, 0.25f, 315, diagonal},
        {0.5f, 0.25f, 0, half},   {0.25f, 0.5f, 90, half},
        {0.5f, 0.75f, 180, half}, {0.75f, 0.5f, 270, half},
        {0, 0, 45, 100},          {1, 1, 225, 100},
        {1, 0, 315, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        place(c.x, c.y);
        float x, y;
        CXYPad::calculateXY(pad->getValue(), x, y);
        // x = 1 keeps its y (the kit's range ends at (1, 1)), to a thousandth:
        // next to 1 a float holds y's digits less finely.
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_NEAR(y, c.y, 0.0011f);
        EXPECT_NEAR(pad->getAngle(), c.angle, 0.15);
        EXPECT_NEAR(pad->getStrength(), c.strength, 1e-3);
    }
}

TEST_F(WheelPad, TheAxesUpdateAngleAndStrengthOnlyTheExactCentreKeepsThem)
{
    place(0.25f, 0.25f);
    place(0.5f, 0.1f);  // straight up
    EXPECT_NEAR(pad->getAngle(), 0, 1e-4);
    EXPECT_NEAR(pad->getStrength(), 0.8f / radius * 100, 1e-3);
    place(0.3f, 0.5f);  // straight left
    EXPECT_NEAR(pad->getAngle(), 90, 1e-4);
    EXPECT_NEAR(pad->getStrength(), 0.4f / radius * 100, 1e-3);
    pad->setValue(0.50005f);  // the centre: no direction
    EXPECT_NEAR(pad->getAngle(), 90, 1e-4);
    EXPECT_NEAR(pad->getStrength(), 0.4f / radius * 100, 1e-3);
}

TEST_F(WheelPad, SetAngleAndStrengthMoveTheHandleToTheRoundedPosition)
{
    pad->setStrength(50);
    pad->setAngle(90);
    float x, y;
    CXYPad::calculateXY(pad->getValue(), x, y);
    EXPECT_NEAR(x, (1 - 0.5f * radius) / 2, 0.0011f);  // left of the centre
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_NEAR(pad->getAngle(), 90, 0.01);
    EXPECT_NEAR(pad->getStrength(), 50, 0.2);

    pad->setAngle(225);
    CXYPad::calculateXY(pad->getValue(), x, y);
    EXPECT_GT(x, 0.5f);
    EXPECT_GT(y, 0.5f);
    EXPECT_NEAR(pad->getAngle(), 225, 0.2);

    // Strength 0 puts the handle at the centre and keeps the direction.
    pad->setStrength(0);
    EXPECT_FLOAT_EQ(pad->getValue(), 0.50005f);
    EXPECT_NEAR(pad->getAngle(), 225, 0.2);
    EXPECT_EQ(pad->getStrength(), 0);
    pad->setStrength(100);
    EXPECT_NEAR(pad->getStrength(), 100, 0.2);
    EXPECT_TRUE(listener.calls.empty()) << "moves made by program tell nobody";
}

TEST_F(WheelPad, ADragToACornerGivesFullStrengthWithTheHandleDrawnOnTheRim)
{
    frame->platformOnMouseDown(kCentre, kLButton);
    frame->platformOnMouseMoved({430, 470}, kLButton);  // past the bottom right corner
    frame->platformOnMouseUp({430, 470}, 0);
    EXPECT_FLOAT_EQ(pad->getValue(), CXYPad::calculateValue(1, 1));
    EXPECT_NEAR(pad->getAngle(), 225, 1e-4);
    EXPECT_EQ(pad->getStrength(), 100);
    EXPECT_EQ(listener.calls.front(), "begin");
    EXPECT_EQ(listener.calls.back(), "end");

    auto context = owned(new lumivex_test::RecordingDrawContext(482, 560));
    pad->draw(context);
    ASSERT_EQ(context->ellipses.size(), 1u);
    const auto& ring = context->ellipses[0];
    EXPECT_EQ(ring.rect.getWidth(), 12);
    EXPECT_EQ(ring.style, kDrawFilledAndStroked);
    EXPECT_EQ(ring.width, 2.5);
    EXPECT_EQ(ring.fill, CColor(255, 255, 255, 0));
    EXPECT_EQ(ring.frame, pad->getFrameColor());
    EXPECT_TRUE(ring.antialiased);
    // Its centre lies on the disc's rim (the radius of the handle's travel
    // times the wheel radius), down and to the right at 45 degrees.
    const CPoint c = ring.rect.getCenter();
    const double dx = c.x - kCentre.x, dy = c.y - kCentre.y;
    EXPECT_NEAR(dx, dy, 1e-3);
    EXPECT_GT(dx, 0);
    EXPECT_NEAR(std::hypot(dx, dy), radius * (340 - 12) / 2, 1e-3);
}

TEST_F(WheelPad, ARightClickResetsAsOneEditAndAtTheCentreFallsThrough)
{
    place(0.25f, 0.25f);
    EXPECT_EQ(frame->platformOnMouseDown({200, 240}, kRButton | kShift),
              kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    frame->platformOnMouseUp({200, 240}, 0);
    EXPECT_EQ(listener.calls, Calls({"begin", "changed 0.50005", "end"}));
    EXPECT_FLOAT_EQ(pad->getValue(), 0.50005f);
    EXPECT_EQ(pad->getAngle(), 0);
    EXPECT_EQ(pad->getStrength(), 0);
    EXPECT_TRUE(presses().empty());

    // At the default a right click is not the pad's: the view below gets it.
    listener.calls.clear();
    frame->platformOnMouseDown({200, 240}, kRButton);
    frame->platformOnMouseUp({200, 240}, 0);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(presses(), Calls({"below:down:200,240"}));
}

TEST_F(WheelPad, ClicksOutsideTheDiscFallThroughToTheViewBelow)
{
    // Corners of the square lie outside the disc.
    for (const CPoint p : {CPoint(74, 111), CPoint(408, 111), CPoint(74, 445), CPoint(408, 445)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        fallen.clear();
        EXPECT_FALSE(pad->hitTest(p));
        frame->platformOnMouseDown(p, kLButton);
        frame->platformOnMouseUp(p, 0);
        EXPECT_EQ(presses(), Calls({"below:down:" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y))}));
    }
    EXPECT_FLOAT_EQ(pad->getValue(), 0.50005f);
    EXPECT_TRUE(listener.calls.empty());

    // Inside the disc, right up to its rim, the pad takes the press.
    const double rim = radius * 170 - 0.5;
    for (const CPoint p : {kCentre, CPoint(kCentre.x + rim, kCentre.y), CPoint(kCentre.x, kCentre.y - rim)})
        EXPECT_TRUE(pad->hitTest(p));
    fallen.clear();
    frame->platformOnMouseDown({kCentre.x - 80, kCentre.y}, kLButton);
    frame->platformOnMouseUp({kCentre.x - 80, kCentre.y}, 0);
    EXPECT_TRUE(presses().empty());
    EXPECT_NEAR(pad->getAngle(), 90, 1e-4);
}

TEST_F(WheelPad, TheMouseWheelNeverMovesIt)
{
    place(0.25f, 0.25f);
    const float before = pad->getValue();
    EXPECT_FALSE(pad->onWheel(kCentre, kMouseWheelAxisY, 1, 0));
    EXPECT_FALSE(pad->onWheel(kCentre, kMouseWheelAxisX, -3, kShift));
    frame->platformOnMouseWheel(kCentre, kMouseWheelAxisY, 2, 0);
    EXPECT_EQ(pad->getValue(), before);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(fallen.back(), "below:wheel:241,278") << "the wheel goes on to the view below";
}

}  // namespace
