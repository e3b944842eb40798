/*
 * Drives a slider and two text buttons inside a real host window with synthetic mouse, wheel and
 * modifier input, then checks values and the begin/changed/end sequence each ControlLog recorded.
 * The frame is opened on the host and zoomed to 2, so every window coordinate passed to the test
 * hooks is twice the frame's point coordinate. Input arrives through the message queue, so each
 * step pumps until its log reaches an expected size or ends with "end" before checking. The body
 * runs through a parameterised fixture instantiated by LUMIVEX_WINDOW_MODES.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cslider.h"
#include "platform/vstgui/ctext_button.h"
#include "platform/win32/window_test_hooks.h"
#include "platform/win32/windows.h"
#include "tests/platform/vstgui/host_window.h"
#include "tests/platform/vstgui/control_log.h"
#include "tests/platform/vstgui/solid_bitmap.h"
#include "tests/support/window_mode.h"

using namespace VSTGUI;
using lumivex_test::Calls;
using lumivex_test::ControlLog;
namespace test = zt1::win32::test;
using lumivex_test::make_host_window;

namespace {

// A slider row and two buttons in a real window at zoom 2, driven by the
// window layer's input: pixels of the window are twice the points.
void drive_controls_in_a_window()
{
    // kDefaultValueModifier is shared by all controls, so it is saved and put back at the end.
    const auto savedModifier = CControl::kDefaultValueModifier;
    CControl::kDefaultValueModifier = kAlt;
    HWND host = make_host_window(600, 200, "controls test");
    ASSERT_TRUE(IsWindow(host));
    ControlLog sliderLog, kickLog, switchLog;
    auto frame = owned(new CFrame(CRect(0, 0, 300, 100)));
    frame->setBackgroundColor({47, 47, 47, 255});
    auto* slider = new CHorizontalSlider(CRect(50, 10, 250, 48), &sliderLog, 1, 50, 230,
                                         lumivex_test::solid_bitmap(20, 20, kRedCColor, 2), nullptr);
    slider->setOffsetHandle({0, 14});
    slider->setMode(CSlider::kTouchMode);
    slider->setMax(200);
    slider->setDefaultValue(100);
    slider->setValue(100);
    // One wheel notch down moves 0.05 of the range 0..200, that is 10, so 150 becomes 140 below.
    slider->setWheelInc(0.05f);
    frame->addView(slider);
    auto* kick = new CTextButton(CRect(50, 60, 110, 82), &kickLog, 2, "Reset");
    frame->addView(kick);
    auto* onOff = new CTextButton(CRect(130, 60, 190, 82), &switchLog, 3, "Bypass", CTextButton::kOnOffStyle);
    frame->addView(onOff);
    ASSERT_TRUE(frame->open(host));
    ASSERT_TRUE(frame->setZoom(2));
    frame->idle();
    auto pumpFor = [&](std::size_t n, const ControlLog& log) {
        return test::pump_until([&] { return log.calls.size() >= n; });
    };

    // Grab the handle (140..160) at 145 and drag by 45 points: +50.
    test::mouse_button_event(host, test::mouse_button::left, true, 290, 68);
    // Window x 290 and 380 are points 145 and 190 at zoom 2.
    test::mouse_move(host, 330, 68);
    test::mouse_move(host, 380, 68);
    test::mouse_button_event(host, test::mouse_button::left, false, 380, 68);
    // Waiting for "end" ensures every callback from the drag is in the log.
    ASSERT_TRUE(test::pump_until([&] { return !sliderLog.calls.empty() && sliderLog.calls.back() == "end"; }));
    EXPECT_FLOAT_EQ(slider->getValue(), 150);
    EXPECT_EQ(sliderLog.calls.front(), "begin");

    sliderLog.calls.clear();
    // Window (200, 60) is point (100, 30), on the slider.
    test::mouse_wheel(host, 200, 60, -120);
    ASSERT_TRUE(pumpFor(3, sliderLog));
    EXPECT_EQ(sliderLog.calls, Calls({"begin", "changed 140", "end"}));

    sliderLog.calls.clear();
    // The third flag is Alt, which matches the modifier set at the start; it is cleared again
    // right after the click.
    test::set_modifiers(false, false, true);
    test::mouse_click(host, test::mouse_button::left, 120, 68);  // Alt: the default, handle or not
    ASSERT_TRUE(pumpFor(3, sliderLog));
    test::set_modifiers(false, false, false);
    EXPECT_EQ(sliderLog.calls, Calls({"begin", "changed 100", "end"}));

    // A click, then a press taken out of the button and released outside.
    test::mouse_click(host, test::mouse_button::left, 160, 140);
    ASSERT_TRUE(pumpFor(3, kickLog));
    test::mouse_button_event(host, test::mouse_button::left, true, 160, 140);
    // Window y 190 is point 95, below the button's bottom at 82. Releasing there gives begin and
    // end with no change.
    test::mouse_move(host, 160, 190);
    test::mouse_button_event(host, test::mouse_button::left, false, 160, 190);
    // Window (320, 140) is point (160, 70), inside the on/off button.
    test::mouse_click(host, test::mouse_button::left, 320, 140);
    ASSERT_TRUE(pumpFor(3, switchLog));
    EXPECT_EQ(kickLog.calls, Calls({"begin", "changed 1", "end", "begin", "end"}));
    EXPECT_EQ(switchLog.calls, Calls({"begin", "changed 1", "end"}));
    // The kick button falls back to 0 after its click, while the on/off button keeps 1.
    EXPECT_EQ(kick->getValue(), 0);
    EXPECT_EQ(onOff->getValue(), 1);

    // The frame is closed before the window it is attached to is destroyed.
    frame->close();
    DestroyWindow(host);
    CControl::kDefaultValueModifier = savedModifier;
}

class VstguiControlsWindow : public zt1::test::window_mode {};

TEST_P(VstguiControlsWindow, SliderAndButtons) { drive_controls_in_a_window(); }

LUMIVEX_WINDOW_MODES(VstguiControlsWindow);

}  // namespace
