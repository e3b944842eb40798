/*
 * Drives a text edit inside a real host window from end to end. A click focuses the edit, keys
 * arrive either through the X server or as synthetic window-layer events, and the checks cover the
 * edited text and the begin, changed and end calls its listener logs. The Keyboard helper picks
 * the input path once, at construction, so one key list serves both modes. Each test runs under
 * every window mode that LUMIVEX_WINDOW_MODES registers. Frames are closed before their host
 * window is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/win32/window_test_hooks.h"
#include "platform/win32/windows.h"
#include "tests/platform/vstgui/host_window.h"
#include "tests/platform/vstgui/control_log.h"
#include "tests/platform/vstgui/x11_keyboard.h"
#include "tests/support/window_mode.h"

using namespace VSTGUI;
using lumivex_test::Calls;
using lumivex_test::ControlLog;
namespace ks = lumivex_test::keysym;
namespace test = zt1::win32::test;
using lumivex_test::make_host_window;

namespace {

// One key as the user presses it: through the X server to the window when
// there is a display (keysym and Shift), else as the window layer's own
// input (virtual key and character).
class Keyboard {
public:
    // The X11 keyboard is bound to the host's X window only when a display exists; without one it
    // is built from 0 and real() decides which path each press takes.
    explicit Keyboard(HWND host) : host_(host), x11_(test::has_display() ? test::x11_window(host) : 0) {}
    bool real() const { return x11_.ok(); }
    void press(unsigned long keysym, unsigned virtualKey, char32_t character, bool shift = false)
    {
        if (real()) {
            EXPECT_TRUE(x11_.press(keysym, shift)) << std::hex << keysym;
            return;
        }
        // The fallback sets Shift first and sends the key down with its character and the key up
        // with none. It then clears all modifiers so Shift cannot carry over into the next press.
        test::set_modifiers(shift, false, false);
        test::key_event(host_, virtualKey, character, true);
        test::key_event(host_, virtualKey, 0, false);
        test::set_modifiers(false, false, false);
    }

private:
    HWND host_;
    lumivex_test::X11Keyboard x11_;
};

void click_type_and_commit()
{
    HWND host = make_host_window(240, 60, "text edit test");
    ASSERT_TRUE(IsWindow(host));
    ControlLog log;
    // Makes the log record each change as the edit's current text, which is how the changed entry
    // below carries the expected string.
    log.text = [](CControl* c) { return static_cast<CTextEdit*>(c)->getText(); };
    auto frame = owned(new CFrame(CRect(0, 0, 240, 60)));
    frame->setBackgroundColor({47, 47, 47, 255});
    auto* edit = new CTextEdit(CRect(20, 20, 220, 40), &log, 1, "");
    edit->setHoriAlign(kLeftText);
    frame->addView(edit);
    ASSERT_TRUE(frame->open(host));
    frame->idle();

    test::mouse_click(host, test::mouse_button::left, 100, 30);
    // Typing only reaches the edit once the click has given it focus, so wait for that rather than
    // assume the click is handled at once.
    ASSERT_TRUE(test::pump_until([&] { return frame->getFocusView() == edit; }));
    Keyboard keys(host);
    if (test::has_display()) {
        ASSERT_TRUE(keys.real());  // keys go through the X server
    }
    // The keys build the text step by step: Helo; Left puts the caret before o and l makes Hello;
    // End and ! give Hello!; é is typed, erased by Backspace and typed again; Home plus Delete
    // drop the H, leaving ello! followed by é in UTF-8.
    keys.press('h', 'H', U'H', true);
    keys.press('e', 'E', U'e');
    keys.press('l', 'L', U'l');
    keys.press('o', 'O', U'o');
    keys.press(ks::left, VK_LEFT, 0);
    keys.press('l', 'L', U'l');
    keys.press(ks::end, VK_END, 0);
    keys.press(ks::exclam, '1', U'!', true);
    // No virtual key is given for é, so the fallback path sends only the character.
    keys.press(ks::eacute, 0, U'\u00e9');
    keys.press(ks::backspace, VK_BACK, 0);
    keys.press(ks::eacute, 0, U'\u00e9');
    keys.press(ks::home, VK_HOME, 0);
    keys.press(ks::del, VK_DELETE, 0);
    const std::string expected = "ello!\xC3\xA9";
    EXPECT_TRUE(test::pump_until([&] { return edit->getText() == expected; })) << edit->getText();
    // During editing only the begin call has reached the listener; nothing is committed yet.
    EXPECT_EQ(log.calls, Calls({"begin"}));
    keys.press(ks::enter, VK_RETURN, U'\r');
    // Enter commits: the listener sees the change and the end of editing, and focus leaves the
    // edit.
    EXPECT_TRUE(test::pump_until([&] { return log.calls.size() == 3; }));
    EXPECT_EQ(log.calls, Calls({"begin", "changed " + expected, "end"}));
    EXPECT_EQ(frame->getFocusView(), nullptr);

    // Escape after more typing puts the committed text back.
    test::mouse_click(host, test::mouse_button::left, 100, 30);
    ASSERT_TRUE(test::pump_until([&] { return frame->getFocusView() == edit; }));
    keys.press('x', 'X', U'x');
    keys.press(ks::escape, VK_ESCAPE, 0x1B);
    EXPECT_TRUE(test::pump_until([&] { return frame->getFocusView() == nullptr; }));
    EXPECT_EQ(edit->getText(), expected);
    // Escape restores the committed text without reporting a second change.
    EXPECT_EQ(log.changes(), 1);
    frame->close();
    DestroyWindow(host);
}

class VstguiTextEditWindow : public zt1::test::window_mode {};

TEST_P(VstguiTextEditWindow, TypingCommitsOnEnter) { click_type_and_commit(); }

TEST_P(VstguiTextEditWindow, CharactersPastTheBasicPlaneArriveWhole)
{
    HWND host = make_host_window(240, 60, "text edit test");
    auto frame = owned(new CFrame(CRect(0, 0, 240, 60)));
    auto* edit = new CTextEdit(CRect(20, 20, 220, 40), nullptr, 1, "");
    frame->addView(edit);
    ASSERT_TRUE(frame->open(host));
    frame->setFocusView(edit);
    // The window layer hands U+1F600 over as two UTF-16 halves.
    test::key_event(host, 0, U'\U0001F600', true);
    test::key_event(host, 0, U'a', true);
    // A size of 5 is the four UTF-8 bytes of one code point above U+FFFF plus the a, so the two
    // halves must have been joined into a single character.
    EXPECT_TRUE(test::pump_until([&] { return edit->getText().size() == 5; }));
    EXPECT_EQ(edit->getText(),
              "\xF0\x9F\x98\x80"
              "a");
    frame->close();
    DestroyWindow(host);
}

LUMIVEX_WINDOW_MODES(VstguiTextEditWindow);

}  // namespace
