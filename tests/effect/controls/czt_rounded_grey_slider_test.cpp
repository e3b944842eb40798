// The side panel's slider rows: the normalised value (linear or with a log
// factor), what a row draws (texts, tick, track, handle) and the resets.
#include <gtest/gtest.h>

#include <cmath>

#include "effect/controls/czt_bitmap.h"
#include "effect/controls/czt_rounded_grey_slider.h"
#include "platform/vstgui/cframe.h"
#include "tests/effect/controls/recording_draw_context.h"
#include "tests/platform/vstgui/control_log.h"
#include "tests/platform/vstgui/geometry_print.h"

using namespace VSTGUI;
using lumivex_test::Calls;
using lumivex_test::RecordingDrawContext;
using zt1::CZTRoundedGreySlider;

namespace {

// The editor's Hue row: 340 x 38 points at (71, 20), the shipped 20-point
// handle travelling from 71 to 391; values 0 to 200, default and value 100.
class SliderRow : public ::testing::Test {
protected:
    // The slider's reset tests assign the static CControl::kDefaultValueModifier, so it is saved
    // here and restored in TearDown; otherwise later tests would inherit the changed value.
    void SetUp() override
    {
        savedModifier = CControl::kDefaultValueModifier;
        frame = owned(new CFrame(CRect(0, 0, 482, 80)));
        handle = makeOwned<zt1::CZTBitmap>(CResourceDescription("slider_handle.png"), 2);
        ASSERT_EQ(handle->getSize(), CPoint(20, 20));
        // The handle travels from 71 to 391, which gives 320 points of travel: the row's 340
        // points less the 20-point handle.
        slider = new CZTRoundedGreySlider(kRow, &log, 7, 71, 391, "Hue", handle, CPoint(0, 0), kLeft);
        slider->setMin(0);
        slider->setMax(200);
        slider->setDefaultValue(100);
        slider->setValue(100);
        frame->addView(slider);
    }
    void TearDown() override { CControl::kDefaultValueModifier = savedModifier; }
    SharedPointer<RecordingDrawContext> drawn()
    {
        // The recording context has the frame's size, so the recorded shapes are in frame
        // coordinates.
        auto context = owned(new RecordingDrawContext(482, 80));
        slider->draw(context);
        return context;
    }
    // Press and release at one point, so nothing is dragged.
    void click(CPoint p, CButtonState buttons)
    {
        frame->platformOnMouseDown(p, buttons);
        frame->platformOnMouseUp(p, 0);
    }

    static constexpr CRect kRow{71, 20, 411, 58};
    std::int32_t savedModifier = 0;
    lumivex_test::ControlLog log;
    SharedPointer<CFrame> frame;
    SharedPointer<zt1::CZTBitmap> handle;
    CZTRoundedGreySlider* slider = nullptr;
};

TEST_F(SliderRow, NormalisesLinearlyOrThroughTheLogFactorAndMinEqualMaxIsZero)
{
    EXPECT_FALSE(slider->getLogFactor());
    struct Case {
        std::optional<float> k;
        float min, max, value, normalized;
    };
    // With factor k the normalised value is ln(k*t+1)/ln(k+1), where t is the linear fraction. For
    // 100 in 0..200, t = 0.5 and the result is ln 5.5 / ln 10, about 0.740.
    const float k9half = std::log(9 * 0.5f + 1) / std::log(10.f);
    const Case cases[] = {
        {{}, 0, 200, 50, 0.25f}, {{}, 0, 200, 200, 1}, {{}, -100, 100, 0, 0.5f}, {9, 0, 200, 100, k9half},
        {9, 0, 200, 0, 0},       {9, 0, 200, 200, 1},  {{}, 50, 50, 50, 0},      {9, 50, 50, 50, 0},
    };
    for (const Case& c : cases) {
        // A missing factor is printed as 0.
        SCOPED_TRACE(testing::Message() << (c.k ? *c.k : 0) << " " << c.min << ".." << c.max << " " << c.value);
        slider->setLogFactor(c.k);
        slider->setMin(c.min);
        slider->setMax(c.max);
        slider->setValue(c.value);
        EXPECT_NEAR(slider->getValueNormalized(), c.normalized, 1e-6);
        // And back: the normalised value gives the value.
        slider->setValueNormalized(c.normalized);
        EXPECT_NEAR(slider->getValue(), c.value, 1e-4);
    }
    // Out of range normalised values are clamped; the log maps (k+1)^x.
    slider->setMin(0);
    slider->setMax(200);
    slider->setLogFactor(9);
    slider->setValueNormalized(0.5f);
    // The inverse mapping is value = 200*((k+1)^x - 1)/k. At x = 0.5 that is 200*(3.162 - 1)/9,
    // about 48.05.
    EXPECT_NEAR(slider->getValue(), 200 * (std::sqrt(10.f) - 1) / 9, 1e-3);
    slider->setValueNormalized(2);
    EXPECT_FLOAT_EQ(slider->getValue(), 200);
    slider->setValueNormalized(-1);
    EXPECT_FLOAT_EQ(slider->getValue(), 0);
    // With min equal to max, any normalised value gives that one value.
    slider->setMin(50);
    slider->setMax(50);
    slider->setValueNormalized(0.7f);
    EXPECT_FLOAT_EQ(slider->getValue(), 50);
}

TEST_F(SliderRow, ShowsLabelValueAndMaximumAboveTheTrack)
{
    for (const char* unit : {"", "%"}) {
        SCOPED_TRACE(unit);
        slider->setUnit(unit);
        auto context = drawn();
        // The three texts are recorded in this order: maximum, label, value.
        ASSERT_EQ(context->texts.size(), 3u);
        const auto& maximum = context->texts[0];
        const auto& label = context->texts[1];
        const auto& value = context->texts[2];
        EXPECT_EQ(maximum.text, std::string("200.00") + unit);
        // The maximum is right-aligned in the last 50 points of the top 10-point strip: 411 - 50 =
        // 361.
        EXPECT_EQ(maximum.rect, CRect(361, 20, 411, 30));
        EXPECT_EQ(maximum.align, kRightText);
        EXPECT_EQ(maximum.color, CColor(150, 150, 150, 255));
        EXPECT_EQ(label.text, "Hue:");
        // The label takes the first 100 points of that strip, from 71 to 171.
        EXPECT_EQ(label.rect, CRect(71, 20, 171, 30));
        EXPECT_EQ(label.align, kLeftText);
        EXPECT_EQ(label.color, CColor(150, 150, 150, 255));
        EXPECT_EQ(value.text, std::string(" 100.00") + unit);
        EXPECT_EQ(value.align, kLeftText);
        EXPECT_EQ(value.color, CColor(255, 255, 255, 255));
        // Right after the label text.
        auto measure = owned(new RecordingDrawContext(10, 10));
        auto arial = makeOwned<CFontDesc>("Arial", 10);
        measure->setFont(arial);
        const CCoord width = measure->getStringWidth("Hue:");
        EXPECT_GT(width, 10);
        // The value's box starts where the label's measured width ends and shares the label box's
        // right edge, 171. The value text's leading space separates it from the colon.
        EXPECT_EQ(value.rect, CRect(71 + width, 20, 171, 30));
        for (const auto& t : context->texts) {
            EXPECT_EQ(t.font, "Arial");
            EXPECT_EQ(t.size, 10);
        }
    }
}

TEST_F(SliderRow, DrawsTheTickAtTheDefaultThenTheTrackThenTheHandle)
{
    slider->setValue(30);
    auto context = drawn();
    ASSERT_EQ(context->lines.size(), 1u);
    const auto& tick = context->lines[0];
    // The middle of the handle drawn for the default, from 4 points above
    // the track to the bottom.
    const CCoord middle = slider->calculateHandleRect(0.5f).getCenter().x;
    // The handle for normalised 0.5 starts at 71 + 0.5*320 = 231, so its centre is at 231 + 10 =
    // 241.
    EXPECT_EQ(middle, 241);
    // The track's top is at 34, so the tick runs from 30 down to the row's bottom at 58.
    EXPECT_EQ(tick.start, CPoint(241, 30));
    EXPECT_EQ(tick.end, CPoint(241, 58));
    EXPECT_EQ(tick.width, 2);
    EXPECT_EQ(tick.color, CColor(100, 100, 100, 255));
    EXPECT_FALSE(tick.dashed);

    ASSERT_EQ(context->paths.size(), 2u);
    for (const auto& path : context->paths) {
        ASSERT_EQ(path.elements.size(), 1u);
        // The track is 20 points high, from 34 to 54, and a radius of 10 rounds its ends fully. It
        // is filled first and then outlined.
        EXPECT_EQ(path.elements[0].rect, CRect(71, 34, 411, 54));
        EXPECT_EQ(path.elements[0].radius, 10);
        EXPECT_FALSE(path.antialiased);
    }
    EXPECT_EQ(context->paths[0].mode, CDrawContext::kPathFilled);
    EXPECT_EQ(context->paths[0].color, CColor(35, 35, 35, 255));
    EXPECT_EQ(context->paths[1].mode, CDrawContext::kPathStroked);
    EXPECT_EQ(context->paths[1].color, CColor(100, 100, 100, 255));
    EXPECT_EQ(context->paths[1].width, 1);

    ASSERT_EQ(context->pictures.size(), 1u);
    // A value of 30 of 200 is 0.15, which places the handle's left edge at 71 + 0.15*320 = 119.
    EXPECT_EQ(context->pictures[0].dest, slider->calculateHandleRect(30.f / 200));
    EXPECT_EQ(context->pictures[0].dest.top, 34);
    EXPECT_EQ(context->pictures[0].alpha, 1.f);

    // With minimum = maximum the tick sits at the left; the log factor moves it.
    slider->setMin(100);
    slider->setMax(100);
    // With min equal to max the normalised default is 0, so the handle sits at 71 and its middle
    // at 81.
    EXPECT_EQ(drawn()->lines[0].start.x, 81);
    slider->setMin(0);
    slider->setMax(200);
    slider->setLogFactor(9);
    // The default of 100 normalises to about 0.740 under factor 9, so the tick is at about 71 +
    // 237 + 10, near 318.9.
    const CCoord logged = 71 + std::log(5.5f) / std::log(10.f) * 320 + 10;
    EXPECT_NEAR(drawn()->lines[0].start.x, logged, 1e-3);
    slider->setDrawDefaultMarker(false);
    EXPECT_TRUE(drawn()->lines.empty());
}

TEST_F(SliderRow, RightClickAndAltClickResetToTheDefaultAsOneEdit)
{
    slider->setValue(30);
    // A right click at 300 is well away from the handle, yet it resets the value. The reset is
    // reported as a single begin/changed/end edit.
    click({300, 44}, kRButton);
    EXPECT_EQ(log.calls, Calls({"begin", "changed 100", "end"}));
    // At the default a right click still runs one edit.
    log.calls.clear();
    click({300, 44}, kRButton);
    EXPECT_EQ(log.calls, Calls({"begin", "changed 100", "end"}));

    CControl::kDefaultValueModifier = kAlt;  // the editor's modifier
    slider->setValue(170);
    log.calls.clear();
    click({100, 44}, kLButton | kAlt);
    EXPECT_EQ(log.calls, Calls({"begin", "changed 100", "end"}));
    EXPECT_FLOAT_EQ(slider->getValue(), 100);

    slider->setRightClickReset(false);
    slider->setValue(30);
    log.calls.clear();
    click({300, 44}, kRButton);
    // With right-click reset off, the same click neither logs anything nor changes the value.
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FLOAT_EQ(slider->getValue(), 30);
}

TEST_F(SliderRow, TheHandleMustBeGrabbedAndTheWheelCanBeTurnedOff)
{
    // Away from the handle a press moves nothing.
    click({300, 44}, kLButton);
    EXPECT_TRUE(log.calls.empty());
    // Grabbed at its middle (241) and dragged 80 points: a quarter of the travel.
    frame->platformOnMouseDown({241, 44}, kLButton);
    frame->platformOnMouseMoved({321, 44}, kLButton);
    frame->platformOnMouseUp({321, 44}, 0);
    EXPECT_FLOAT_EQ(slider->getValue(), 150);
    EXPECT_EQ(log.calls.front(), "begin");
    EXPECT_EQ(log.calls.back(), "end");

    // The wheel reports that it handled the event and moves the value. When disabled it reports
    // false and leaves the value alone.
    EXPECT_TRUE(slider->onWheel({241, 44}, kMouseWheelAxisY, 1, 0));
    EXPECT_NE(slider->getValue(), 150);
    slider->setWheelEnabled(false);
    const float before = slider->getValue();
    EXPECT_FALSE(slider->onWheel({241, 44}, kMouseWheelAxisY, 1, 0));
    EXPECT_EQ(slider->getValue(), before);
}

}  // namespace
