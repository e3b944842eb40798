/*
 * Tests a horizontal slider inside a frame by sending mouse and wheel events through the frame's
 * platform entry points, then checking the value, the listener log and the rendered pixels. The
 * fixture builds one slider row. It saves the global default-value modifier and puts it back after
 * each test, because one test changes it. Drag tests map pointer positions on the 180-point travel
 * (50 to 230) to values in the 0 to 200 range. A subclass with a squared curve checks that
 * dragging, wheeling and drawing all go through the virtual normalised value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cslider.h"
#include "tests/platform/vstgui/control_log.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/platform/vstgui/solid_bitmap.h"

using namespace VSTGUI;
using lumivex_test::Calls;
using lumivex_test::ControlLog;
using lumivex_test::pixel_at;
using lumivex_test::solid_bitmap;

namespace {

// A row like the editor's: 200 x 38 points at (50, 10) in a 300 x 60 frame,
// a 20 x 20 handle (40 pixels at scale 2) travelling from 50 to 230, drawn
// 14 points below the top; values 0 to 200, default 100.
class VstguiSlider : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CControl::kDefaultValueModifier is static and shared by every control, so it is kept
        // here and restored in TearDown; otherwise the Alt-reset test would change later tests.
        savedModifier = CControl::kDefaultValueModifier;
        frame = owned(new CFrame(CRect(0, 0, 300, 60)));
        frame->setBackgroundColor({47, 47, 47, 255});
        // Tag 5, with the handle travelling from 50 to 230 in frame coordinates and a 20 x 20
        // point handle bitmap drawn at scale 2.
        slider = new CHorizontalSlider(CRect(50, 10, 250, 48), &log, 5, 50, 230, solid_bitmap(20, 20, kRedCColor, 2),
                                       nullptr);
        // The handle's top is 10 + 14 = 24 and its bottom 44, so the y of 34 used by drag hits the
        // handle's middle.
        slider->setOffsetHandle({0, 14});
        slider->setMin(0);
        slider->setMax(200);
        slider->setDefaultValue(100);
        slider->setValue(100);
        frame->addView(slider);
    }
    void TearDown() override { CControl::kDefaultValueModifier = savedModifier; }
    void drag(CCoord from, CCoord to, CButtonState buttons = kLButton)
    {
        // Presses, moves half way, moves to the end and releases, so every drag has two move
        // events.
        frame->platformOnMouseDown({from, 34}, buttons);
        frame->platformOnMouseMoved({(from + to) / 2, 34}, buttons);
        frame->platformOnMouseMoved({to, 34}, buttons);
        frame->platformOnMouseUp({to, 34}, 0);
    }

    std::int32_t savedModifier = 0;
    ControlLog log;
    SharedPointer<CFrame> frame;
    CHorizontalSlider* slider = nullptr;
};

TEST_F(VstguiSlider, HandleTravelsInParentCoordinatesAndMovesWithTheView)
{
    EXPECT_EQ(slider->getHandleMinPos(), 50);
    EXPECT_EQ(slider->getHandleMaxPos(), 230);
    // At value 0 the handle's left is the minimum 50; at 0.5 it is 50 + 0.5 x 180 = 140.
    EXPECT_EQ(slider->calculateHandleRect(0), CRect(50, 24, 70, 44));
    EXPECT_EQ(slider->calculateHandleRect(1), CRect(230, 24, 250, 44));
    EXPECT_EQ(slider->calculateHandleRect(0.5f), CRect(140, 24, 160, 44));
    // Normalised values above 1 are clamped to the end of the travel.
    EXPECT_EQ(slider->calculateHandleRect(2), slider->calculateHandleRect(1));
    // Moving the view by (10, 2) shifts the travel and the handle with it: minimum 60, top 12 + 14
    // = 26.
    slider->setViewSize(CRect(60, 12, 260, 50));
    EXPECT_EQ(slider->getHandleMinPos(), 60);
    EXPECT_EQ(slider->calculateHandleRect(0), CRect(60, 26, 80, 46));
    slider->setHandleMaxPos(200);
    EXPECT_EQ(slider->calculateHandleRect(1).left, 200);
    // With kRight, value 0 sits at the maximum position 200, while getHandleMinPos still reports
    // 60.
    slider->setStyle(kRight | kHorizontal);  // the minimum on the right
    EXPECT_EQ(slider->calculateHandleRect(0).left, 200);
    EXPECT_EQ(slider->getHandleMinPos(), 60);

    // Without a handle bitmap this vertical slider gets a 20 x 10 handle, and value 0 places it at
    // y 90 to 100.
    auto vertical = owned(new CVerticalSlider(CRect(0, 0, 20, 100), nullptr, 1, 0, 90, nullptr, nullptr));
    EXPECT_EQ(vertical->getHandleSize(), CPoint(20, 10));
    EXPECT_EQ(vertical->calculateHandleRect(0), CRect(0, 90, 20, 100));  // minimum at the bottom
    EXPECT_EQ(vertical->calculateHandleRect(1), CRect(0, 0, 20, 10));
}

TEST_F(VstguiSlider, IsARealClassForTheEditorsCasts)
{
    // The editor reaches sliders through CControl pointers, so the casts must tell horizontal from
    // vertical and keep the CSlider base.
    CControl* row = slider;
    EXPECT_EQ(dynamic_cast<CHorizontalSlider*>(row), slider);
    EXPECT_NE(dynamic_cast<CSlider*>(row), nullptr);
    auto vertical = owned(new CVerticalSlider(CRect(0, 0, 20, 100), nullptr, 1, 0, 90, nullptr, nullptr));
    EXPECT_EQ(dynamic_cast<CHorizontalSlider*>(static_cast<CControl*>(vertical.get())), nullptr);
    // newCopy must return the derived type with its travel, not a bare base slider.
    auto copy = owned(slider->newCopy());
    EXPECT_EQ(typeid(*copy), typeid(CHorizontalSlider));
    EXPECT_EQ(static_cast<CSlider*>(copy.get())->getHandleMinPos(), 50);
}

TEST_F(VstguiSlider, TouchModeDragsTheGrabbedHandleOnly)
{
    slider->setMode(CSlider::kTouchMode);
    // In touch mode a press off the handle is ignored: no value change and not even a begin/end
    // pair in the log.
    drag(100, 200);  // misses the handle at 140..160
    EXPECT_EQ(slider->getValue(), 100);
    EXPECT_TRUE(log.calls.empty());
    // Grabbed 5 points into the handle: 45 points further on is 50 of 200.
    drag(145, 190);
    EXPECT_FLOAT_EQ(slider->getValue(), 150);
    // The handle keeps the 5-point grab offset, so its left goes to 140 + 45 = 185, and (185 - 50)
    // / 180 = 0.75 of 200 is 150.
    EXPECT_EQ(slider->calculateHandleRect(slider->getValueNormalized()).left, 185);
    ASSERT_GE(log.calls.size(), 3u);
    EXPECT_EQ(log.calls.front(), "begin");
    EXPECT_EQ(log.calls.back(), "end");
    EXPECT_EQ(log.calls[log.calls.size() - 2], "changed 150");
    // Past the end the value stops at the maximum.
    log.calls.clear();
    // The handle now spans 185 to 205, so a press at 190 grabs it; the move to 400 passes the
    // travel and the value clamps to 200.
    drag(190, 400);
    EXPECT_EQ(slider->getValue(), 200);
}

TEST_F(VstguiSlider, FreeClickRelativeAndFineDrags)
{
    EXPECT_EQ(slider->getMode(), CSlider::kFreeClickMode);
    frame->platformOnMouseDown({100, 34}, kLButton);  // handle middle to 100: left edge 90
    // (90 - 50) / 180 of the 200 range, about 44.4.
    EXPECT_FLOAT_EQ(slider->getValue(), 200.f * 40 / 180);
    frame->platformOnMouseUp({100, 34}, 0);

    slider->setValue(100);
    slider->setMode(CSlider::kRelativeTouchMode);
    drag(60, 105);  // anywhere: 45 points are a quarter of the travel
    EXPECT_FLOAT_EQ(slider->getValue(), 150);
    slider->setValue(100);
    drag(60, 150, kLButton | kShift);  // ten times finer: 90 points give 10
    // 90 / 180 of the range is 100, and the tenfold finer step gives 10 only up to rounding, hence
    // the tolerance.
    EXPECT_NEAR(slider->getValue(), 110, 1e-4);
}

TEST_F(VstguiSlider, CancelPutsTheValueBack)
{
    // In free click mode the press at 150 puts the handle's left at 140, still value 100; the move
    // to 200 raises the value.
    frame->platformOnMouseDown({150, 34}, kLButton);
    frame->platformOnMouseMoved({200, 34}, kLButton);
    EXPECT_GT(slider->getValue(), 100);
    // Cancel restores the value from before the press, reports it as a change and closes the edit
    // with end.
    frame->platformOnMouseCancel();
    EXPECT_EQ(slider->getValue(), 100);
    EXPECT_EQ(log.calls.back(), "end");
    EXPECT_EQ(log.calls[log.calls.size() - 2], "changed 100");
    EXPECT_FALSE(slider->isDragging());
}

TEST_F(VstguiSlider, WheelStepsAndAltClickResets)
{
    // The wheel step is a fraction of the range, 0.05 x 200 = 10 per notch; -2 notches give -20,
    // and Shift makes one notch a tenth, 1.
    slider->setWheelInc(0.05f);
    EXPECT_TRUE(frame->platformOnMouseWheel({100, 30}, kMouseWheelAxisY, 1, 0));
    EXPECT_FLOAT_EQ(slider->getValue(), 110);
    EXPECT_EQ(log.calls, Calls({"begin", "changed 110", "end"}));
    frame->platformOnMouseWheel({100, 30}, kMouseWheelAxisY, -2, 0);
    EXPECT_FLOAT_EQ(slider->getValue(), 90);
    frame->platformOnMouseWheel({100, 30}, kMouseWheelAxisY, 1, kShift);
    EXPECT_FLOAT_EQ(slider->getValue(), 91);
    slider->setValue(200);
    log.calls.clear();
    EXPECT_TRUE(frame->platformOnMouseWheel({100, 30}, kMouseWheelAxisY, 1, 0));  // at the top: no edit
    EXPECT_TRUE(log.calls.empty());

    // With the global modifier set to Alt, an Alt-click returns the value from 200 to the default
    // 100 and logs it as one edit.
    CControl::kDefaultValueModifier = kAlt;
    slider->setMode(CSlider::kTouchMode);
    frame->platformOnMouseDown({60, 34}, kLButton | kAlt);  // anywhere on the row, handle or not
    frame->platformOnMouseUp({60, 34}, 0);
    EXPECT_EQ(slider->getValue(), 100);
    EXPECT_EQ(log.calls, Calls({"begin", "changed 100", "end"}));
    frame->platformOnMouseDown({60, 34}, kLButton | kControl);  // not the modifier: a miss in touch mode
    frame->platformOnMouseUp({60, 34}, 0);
    // Still only the single change from the Alt-click.
    EXPECT_EQ(log.changes(), 1);
    // Other buttons are left to whoever wants them.
    EXPECT_EQ(frame->platformOnMouseDown({150, 34}, kRButton), kMouseEventNotHandled);
}

// Maps the value by a square, as a derived slider with a curve of its own does.
struct SquareSlider : CHorizontalSlider {
    using CHorizontalSlider::CHorizontalSlider;
    // Maps normalised x to min + range x squared; getValueNormalized inverts this with a square
    // root, so the two agree.
    void setValueNormalized(float x) override { setValue(getMin() + getRange() * x * x); }
    float getValueNormalized() const override { return std::sqrt((getValue() - getMin()) / getRange()); }
};

TEST_F(VstguiSlider, DragWheelAndDrawGoThroughTheVirtualNormalisedValue)
{
    auto* square =
        new SquareSlider(CRect(50, 10, 250, 48), &log, 6, 50, 230, solid_bitmap(20, 20, kBlueCColor, 2), nullptr);
    square->setMax(200);
    square->setOffsetHandle({0, 14});
    square->setValue(0);
    frame->removeView(slider);
    frame->addView(square);
    frame->platformOnMouseDown({150, 34}, kLButton);  // the travel's middle
    frame->platformOnMouseUp({150, 34}, 0);
    EXPECT_FLOAT_EQ(square->getValue(), 50);  // 200 * 0.5²
    frame->render();
    EXPECT_EQ(pixel_at(frame->getBackBuffer(), 145, 34), kBlueCColor);  // drawn at the square root
    // A linear mapping would have put the handle's left at 50 + 0.25 x 180 = 95.
    EXPECT_NE(pixel_at(frame->getBackBuffer(), 95, 34), kBlueCColor);
    square->setWheelInc(0.1f);
    // The wheel adds 0.1 to the normalised 0.5, giving 0.6 before squaring.
    frame->platformOnMouseWheel({100, 30}, kMouseWheelAxisY, 1, 0);
    EXPECT_FLOAT_EQ(square->getValue(), 72);  // 200 * 0.6²
}

TEST_F(VstguiSlider, DrawsFlatTrackValueAndHandleCrisplyAtBothZooms)
{
    // Without a handle bitmap the slider draws flat shapes: a 10-point handle over the view's full
    // height, and a track.
    slider->setHandle(nullptr);
    slider->setOffsetHandle({0, 0});
    slider->setValue(100);
    for (double zoom : {1.0, 2.0}) {
        frame->setZoom(zoom);
        frame->render();
        // Probes take point coordinates and scale them to back-buffer pixels.
        auto at = [&](double x, double y) { return pixel_at(frame->getBackBuffer(), int(x * zoom), int(y * zoom)); };
        // A flat handle of 10 x 38 at 140, a track 6 high through its middle (26 to 32).
        EXPECT_EQ(slider->calculateHandleRect(0.5f), CRect(140, 10, 150, 48));
        EXPECT_EQ(at(145, 20), slider->getHandleColor());
        EXPECT_EQ(at(100, 29), slider->getValueColor());
        EXPECT_EQ(at(220, 29), slider->getBackColor());
        EXPECT_EQ(at(220, 26), slider->getFrameColor());
        // 31.5 and 25.5 land on the track's last row and on the row just above it at both zooms
        // (31 and 63, 25 and 51), so the frame must stay within rows 26 to 32.
        EXPECT_EQ(at(220, 31.5), slider->getFrameColor());
        EXPECT_EQ(at(220, 25.5), CColor(47, 47, 47, 255));
        EXPECT_EQ(at(200, 20), CColor(47, 47, 47, 255));
    }
    // A handle bitmap draws in the handle rectangle; the background bitmap under it.
    frame->setZoom(1);
    slider->setHandle(solid_bitmap(20, 20, kRedCColor, 2));
    slider->setOffsetHandle({0, 14});
    slider->setBackground(solid_bitmap(200, 38, kGreenCColor));
    frame->render();
    // At value 100 the handle covers 140 to 160 and rows 24 to 44; (150, 20) lies above it and
    // (100, 30) left of it, both on the green background.
    EXPECT_EQ(pixel_at(frame->getBackBuffer(), 150, 30), kRedCColor);
    EXPECT_EQ(pixel_at(frame->getBackBuffer(), 150, 20), kGreenCColor);
    EXPECT_EQ(pixel_at(frame->getBackBuffer(), 100, 30), kGreenCColor);
}

}  // namespace
