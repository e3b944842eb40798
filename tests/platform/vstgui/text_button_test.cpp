/*
 * Tests a text button by driving the frame's mouse, key and hover entry points, then comparing the
 * listener log, the value and the rendered pixels. A parameterised table replays gestures for the
 * kick and on-off styles. It records the value after each step while the button is still pressed,
 * so dragging out and back in shows the value following the pointer. Other tests cover other mouse
 * buttons, keyboard activation, hover, copying, and flat drawing with icons, a title and a
 * background bitmap.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/coffscreen_context.h"
#include "platform/vstgui/ctext_button.h"
#include "tests/platform/vstgui/control_log.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/platform/vstgui/solid_bitmap.h"

using namespace VSTGUI;
using lumivex_test::Calls;
using lumivex_test::ControlLog;
using lumivex_test::pixel_at;
using lumivex_test::solid_bitmap;

namespace {

// Mouse steps of one gesture over a button at (10, 10, 60, 30).
enum Step { down, out, in, up, cancel };

// One gesture: the style and starting value, the steps to replay, the values seen while held, the
// expected log and the value after release.
struct Case {
    const char* name;
    std::int32_t style;
    float start;
    std::vector<Step> steps;
    // The value while the button is held, after each step but the last.
    std::vector<float> held;
    Calls calls;
    float end;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class VstguiTextButton : public ::testing::TestWithParam<Case> {};

TEST_P(VstguiTextButton, ClickRules)
{
    const Case& c = GetParam();
    ControlLog log;
    auto frame = owned(new CFrame(CRect(0, 0, 100, 40)));
    auto* button = new CTextButton(CRect(10, 10, 60, 30), &log, 3, "OK", c.style);
    frame->addView(button);
    button->setValue(c.start);
    std::vector<float> held;
    for (Step s : c.steps) {
        switch (s) {
        case down: frame->platformOnMouseDown({30, 20}, kLButton); break;
        case out: frame->platformOnMouseMoved({80, 20}, kLButton); break;
        case in: frame->platformOnMouseMoved({40, 25}, kLButton); break;
        case up: {
            CPoint last;  // released where the pointer is (zoom 1: points are pixels)
            frame->getCurrentMouseLocation(last);
            frame->platformOnMouseUp(last, 0);
            break;
        }
        case cancel: frame->platformOnMouseCancel(); break;
        }
        // Only steps that leave the button pressed are recorded, and the final up or cancel
        // releases it, so held is one shorter than steps; KickOutAndUp gives {1, 0}.
        if (button->isPressed()) held.push_back(button->getValue());
    }
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(log.calls, c.calls);
    EXPECT_EQ(button->getValue(), c.end);
    EXPECT_FALSE(button->isPressed());
    EXPECT_FALSE(button->isEditing());
}

const Calls clicked1{"begin", "changed 1", "end"};
const Calls clicked0{"begin", "changed 0", "end"};
// A gesture released outside the button or cancelled still opens and closes an edit, but changes
// nothing.
const Calls nothing{"begin", "end"};

// For example, OnOffCancel starts at 1: the press shows 0, moving in keeps 0, and the cancel puts
// back 1 with no change logged.
INSTANTIATE_TEST_SUITE_P(
    Gestures, VstguiTextButton,
    ::testing::Values(Case{"KickClick", CTextButton::kKickStyle, 0, {down, up}, {1}, clicked1, 0},
                      Case{"KickOutAndUp", CTextButton::kKickStyle, 0, {down, out, up}, {1, 0}, nothing, 0},
                      Case{"KickOutInUp", CTextButton::kKickStyle, 0, {down, out, in, up}, {1, 0, 1}, clicked1, 0},
                      Case{"KickCancel", CTextButton::kKickStyle, 0, {down, cancel}, {1}, nothing, 0},
                      Case{"OnOffSwitchesOn", CTextButton::kOnOffStyle, 0, {down, up}, {1}, clicked1, 1},
                      Case{"OnOffSwitchesOff", CTextButton::kOnOffStyle, 1, {down, up}, {0}, clicked0, 0},
                      Case{"OnOffOutAndUp", CTextButton::kOnOffStyle, 0, {down, out, up}, {1, 0}, nothing, 0},
                      Case{"OnOffOutInUp", CTextButton::kOnOffStyle, 1, {down, out, in, up}, {0, 1, 0}, clicked0, 0},
                      Case{"OnOffCancel", CTextButton::kOnOffStyle, 1, {down, in, cancel}, {0, 0}, nothing, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VstguiTextButtonInput, OtherButtonsKeysAndRepeatedClicks)
{
    ControlLog log;
    auto frame = owned(new CFrame(CRect(0, 0, 100, 40)));
    auto* button = new CTextButton(CRect(10, 10, 60, 30), &log);
    frame->addView(button);
    // The button does not take a right click, so nothing reaches the log.
    frame->platformOnMouseDown({30, 20}, kRButton);
    frame->platformOnMouseUp({30, 20}, 0);
    EXPECT_TRUE(log.calls.empty());
    // Three clicks in a row give three logged changes.
    for (int i = 0; i < 3; ++i) {
        frame->platformOnMouseDown({30, 20}, kLButton);
        frame->platformOnMouseUp({30, 20}, 0);
    }
    EXPECT_EQ(log.changes(), 3);
    log.calls.clear();
    // With the focus, space acts as a click; Control+Return is not taken, and the key call returns
    // false.
    frame->setFocusView(button);
    VstKeyCode space{' ', 0, 0};
    EXPECT_TRUE(frame->platformOnKeyDown(space));
    EXPECT_EQ(log.calls, clicked1);
    VstKeyCode ctrlReturn{0, VKEY_RETURN, MODIFIER_CONTROL};
    EXPECT_FALSE(frame->platformOnKeyDown(ctrlReturn));
    // Hover follows the pointer.
    frame->platformOnMouseMoved({30, 20}, 0);
    EXPECT_TRUE(button->isHovered());
    frame->platformOnMouseMoved({80, 20}, 0);
    EXPECT_FALSE(button->isHovered());
    // The copy carries the kick style and the tag -1 that the two-argument constructor gave the
    // original.
    auto copy = owned(static_cast<CTextButton*>(button->newCopy()));
    EXPECT_EQ(copy->getStyle(), CTextButton::kKickStyle);
    EXPECT_EQ(copy->getTag(), -1);
}

TEST(VstguiTextButtonLook, FlatBackFrameTitleAndIcon)
{
    auto frame = owned(new CFrame(CRect(0, 0, 100, 40)));
    frame->setBackgroundColor({47, 47, 47, 255});
    auto* button = new CTextButton(CRect(10, 10, 90, 30), nullptr, -1, "", CTextButton::kOnOffStyle);
    frame->addView(button);
    // Icons of 8 x 8 points at scale 2: red when off, green when on.
    button->setIcon(solid_bitmap(8, 8, kRedCColor, 2));
    button->setIconHighlighted(solid_bitmap(8, 8, kGreenCColor, 2));
    for (double zoom : {1.0, 2.0}) {
        frame->setZoom(zoom);
        auto at = [&](double x, double y) { return pixel_at(frame->getBackBuffer(), int(x * zoom), int(y * zoom)); };
        button->setValue(0);
        frame->render();
        EXPECT_EQ(at(20, 20), button->getBackColor());
        EXPECT_EQ(at(50, 10), button->getFrameColor());  // frame of 1 point on the top edge
        EXPECT_EQ(at(50, 20), kRedCColor);               // the icon, centred: (46, 16, 54, 24)
        // 45.5 probes the pixel just left of the icon: 91 against its left edge 92 at zoom 2, and
        // 45 at zoom 1.
        EXPECT_EQ(at(45.5, 20), button->getBackColor());
        EXPECT_EQ(at(10, 10), CColor(47, 47, 47, 255));  // rounded corner
        button->setValue(1);
        frame->render();
        EXPECT_EQ(at(20, 20), button->getBackColorHighlighted());
        EXPECT_EQ(at(50, 20), kGreenCColor);
    }
    // A title beside the icon: the icon moves left, the text lies right of it.
    frame->setZoom(1);
    button->setValue(0);
    button->setTitle("Load");
    frame->render();
    int iconLeft = 0;
    while (iconLeft < 100 && pixel_at(frame->getBackBuffer(), iconLeft, 20) != kRedCColor) ++iconLeft;
    EXPECT_LT(iconLeft, 46);
    int ink = 0;
    for (int y = 12; y < 28; ++y)
        for (int x = iconLeft + 12; x < 88; ++x) {
            const CColor p = pixel_at(frame->getBackBuffer(), x, y);
            // Counts light grey pixels right of the icon plus a gap as title text; the red icon
            // has no green, so it is never counted.
            ink += p.red > 120 && p.red == p.green;
        }
    EXPECT_GT(ink, 15);
    // A background bitmap replaces the flat back.
    button->setBackground(solid_bitmap(80, 20, kBlueCColor));
    frame->render();
    EXPECT_EQ(pixel_at(frame->getBackBuffer(), 12, 12), kBlueCColor);
}

}  // namespace
