#include <gtest/gtest.h>

#include <cmath>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cxy_pad.h"
#include "tests/platform/vstgui/control_log.h"
#include "tests/platform/vstgui/look_png.h"
#include "tests/platform/vstgui/pixel_probe.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;

namespace {

using lumivex_test::Calls;

// The edit brackets of what a listener heard, without the changes between them.
struct PadListener : lumivex_test::ControlLog {
    Calls edits() const
    {
        Calls out;
        for (const auto& c : calls)
            if (c.rfind("changed", 0) != 0) out.push_back(c);
        return out;
    }
};

// Antialiased edges may leave a fully covered pixel a step short of the colour.
bool near(const CColor& a, const CColor& b, int tolerance = 3)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && a.alpha == b.alpha;
}

float rounded(float v) { return std::floor(v * 1000.f + 0.5f) * 0.001f; }

TEST(VstguiXYPadPacking, XInThousandthsThenYInTenMillionths)
{
    struct Case {
        float x, y, value;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0.50005f},
        {0, 0, 0},
        {1, 0, 1},
        {0, 1, 0.0001f},
        {0.25f, 0.75f, 0.250075f},
        {0.1234f, 0.9876f, 0.123f + 0.0000988f},  // each rounded to thousandths first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_FLOAT_EQ(CXYPad::calculateValue(c.x, c.y), c.value);
        float x, y;
        CXYPad::calculateXY(CXYPad::calculateValue(c.x, c.y), x, y);
        EXPECT_EQ(x, rounded(c.x));
        EXPECT_EQ(y, rounded(c.y));
    }
    // Every position left of the right edge comes back exactly.
    int wrong = 0;
    for (int i = 0; i < 1000; ++i)
        for (int j = 0; j <= 1000; ++j) {
            float x, y;
            CXYPad::calculateXY(CXYPad::calculateValue(i * 0.001f, j * 0.001f), x, y);
            if (x != rounded(i * 0.001f) || y != rounded(j * 0.001f)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

// A frame with a 100 x 100 pad at (10, 10); the handle is 12 wide, so its
// top left travels over 88 x 88 points.
class VstguiXYPad : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = owned(new CFrame(CRect(0, 0, 200, 150)));
        frame->setBackgroundColor(CColor(47, 47, 47, 255));
        pad = new CXYPad(CRect(10, 10, 110, 110));
        pad->setListener(&listener);
        frame->addView(pad);
    }
    void xy(float& x, float& y) const { CXYPad::calculateXY(pad->getValue(), x, y); }

    PadListener listener;
    SharedPointer<CFrame> frame;
    CXYPad* pad = nullptr;
};

TEST_F(VstguiXYPad, StartsCentredWithTheHandleAreaLessTheHandle)
{
    EXPECT_FLOAT_EQ(pad->getValue(), 0.50005f);
    EXPECT_FLOAT_EQ(pad->getDefaultValue(), 0.50005f);
    EXPECT_EQ(pad->getRoundRectRadius(), 12);
    EXPECT_EQ(pad->getHandleArea(), CRect(10, 10, 98, 98));
    EXPECT_EQ(pad->getTag(), -1);
    pad->setRoundRectRadius(20);
    EXPECT_EQ(pad->getHandleArea(), CRect(10, 10, 90, 90));
}

TEST_F(VstguiXYPad, ADragMovesTheHandleCentreToThePointerAsOneEdit)
{
    // The handle's centre goes under the pointer: x = (38 - 10 - 6) / 88 = 0.25.
    EXPECT_EQ(frame->platformOnMouseDown({38, 82}, kLButton), kMouseEventHandled);
    float x, y;
    xy(x, y);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.75f);
    frame->platformOnMouseMoved({60, 60}, kLButton);
    frame->platformOnMouseMoved({60, 60}, kLButton);    // no change: not reported
    frame->platformOnMouseMoved({-50, -50}, kLButton);  // outside: kept on the pad
    EXPECT_FLOAT_EQ(pad->getValue(), 0);
    frame->platformOnMouseMoved({300, 60}, kLButton);
    frame->platformOnMouseUp({300, 60}, 0);
    EXPECT_EQ(listener.edits(), Calls({"begin", "end"}));
    EXPECT_EQ(listener.changes(), 4);
    // The right edge keeps its y (the packed value is above 1 there).
    xy(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_NEAR(y, 0.5f, 0.0011f);
    frame->platformOnMouseMoved({20, 20}, 0);  // released: hovering moves nothing
    xy(x, y);
    EXPECT_EQ(x, 1);
}

TEST_F(VstguiXYPad, CancelRightButtonModifierAndWheel)
{
    frame->platformOnMouseDown({20, 20}, kLButton);
    frame->platformOnMouseMoved({90, 90}, kLButton);
    frame->platformOnMouseCancel();  // back where the press found it
    EXPECT_FLOAT_EQ(pad->getValue(), 0.50005f);
    EXPECT_EQ(listener.edits(), Calls({"begin", "end"}));
    EXPECT_EQ(listener.changes(), 3);

    listener.calls.clear();
    EXPECT_EQ(frame->platformOnMouseDown({90, 90}, kRButton), kMouseEventNotHandled);
    EXPECT_TRUE(listener.edits().empty());
    frame->platformOnMouseDown({90, 90}, kLButton);
    frame->platformOnMouseUp({90, 90}, 0);
    // The default-value modifier is an ordinary press on a pad.
    frame->platformOnMouseDown({60, 60}, kLButton | CControl::kDefaultValueModifier);
    frame->platformOnMouseUp({60, 60}, 0);
    EXPECT_FLOAT_EQ(pad->getValue(), 0.50005f);
    EXPECT_EQ(listener.edits(), Calls({"begin", "end", "begin", "end"}));

    pad->setWheelInc(0.1f);
    EXPECT_TRUE(frame->platformOnMouseWheel({60, 60}, kMouseWheelAxisY, 1, 0));  // away from the user: up
    float x, y;
    xy(x, y);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.4f);
    EXPECT_TRUE(frame->platformOnMouseWheel({60, 60}, kMouseWheelAxisY, -2, kShift));
    xy(x, y);
    EXPECT_FLOAT_EQ(x, 0.7f);
    EXPECT_EQ(listener.edits(), Calls({"begin", "end", "begin", "end", "begin", "end", "begin", "end"}));
}

void probeHandle(double zoom)
{
    auto frame = owned(new CFrame(CRect(0, 0, 200, 150)));
    frame->setBackgroundColor(CColor(47, 47, 47, 255));
    auto* pad = new CXYPad(CRect(10, 10, 110, 110));
    pad->setBackColor(CColor(30, 30, 30, 255));
    pad->setFrameColor(CColor(230, 230, 230, 255));
    pad->setFrameWidth(2);
    pad->setFontColor(CColor(255, 255, 255, 0));
    frame->addView(pad);
    ASSERT_TRUE(frame->setZoom(zoom));
    auto at = [&](double x, double y) {
        return pixel_at(frame->getBackBuffer(), static_cast<int>(x * zoom), static_cast<int>(y * zoom));
    };
    frame->render();
    // A ring of 12 around (60, 60): its line 2 wide, inside the handle rectangle; hollow.
    EXPECT_TRUE(near(at(55, 59.5), CColor(230, 230, 230, 255)));
    EXPECT_TRUE(near(at(64.5, 59.5), CColor(230, 230, 230, 255)));
    EXPECT_EQ(at(59.5, 59.5), CColor(30, 30, 30, 255));
    EXPECT_EQ(at(59.5, 45), CColor(30, 30, 30, 255));
    EXPECT_EQ(at(10.5, 30), CColor(230, 230, 230, 255));  // the pad's own frame line
    lumivex_test::save_look(frame, "xy_pad_zoom" + std::to_string(static_cast<int>(zoom)));
    pad->setValue(CXYPad::calculateValue(0, 1));  // bottom left
    frame->idle();
    EXPECT_EQ(at(59.5, 59.5), CColor(30, 30, 30, 255));
    EXPECT_EQ(at(55, 59.5), CColor(30, 30, 30, 255));
    EXPECT_TRUE(near(at(10 + 1, 110 - 6.5), CColor(230, 230, 230, 255)));
    EXPECT_EQ(at(10 + 6, 110 - 6.5), CColor(30, 30, 30, 255));
}

TEST(VstguiXYPadLook, HandleRingAtZoomOneAndTwo)
{
    probeHandle(1);
    probeHandle(2);
}

}  // namespace
