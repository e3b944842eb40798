/*
 * Tests MessageBoxW, which hands a request holding the caption, text and labelled buttons to a
 * presenter installed by the test, and returns the presenter's answer. With no presenter
 * installed, each box is written to the debug output as one line and gets a default answer. A CBT
 * hook sees the box's activation before the presenter does, so a label the hook changes shows up
 * in the request.
 */
#include <gtest/gtest.h>

#include "platform/win32/debug_output.h"
#include "platform/win32/message_box.h"
#include "platform/win32/window_api.h"

namespace {

using zt1::win32::message_box_request;

TEST(message_box, the_presenter_sees_caption_text_and_buttons)
{
    message_box_request seen;
    // The presenter is global for the process, so each test clears it again with an empty one
    // before it ends.
    zt1::win32::set_message_box_presenter([&](const message_box_request& r) {
        seen = r;
        return IDNO;
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"Delete preset?", u"Lumivex", MB_ICONWARNING | MB_YESNO), IDNO);
    EXPECT_EQ(seen.caption, "Lumivex");
    EXPECT_EQ(seen.text, "Delete preset?");
    ASSERT_EQ(seen.buttons.size(), 2u);
    // MB_YESNO gives the buttons Yes then No, with IDYES first.
    EXPECT_EQ(seen.buttons[0].id, IDYES);
    EXPECT_EQ(seen.buttons[0].label, "Yes");
    EXPECT_EQ(seen.buttons[1].label, "No");
    // An answer that names no button means the box could not be shown.
    zt1::win32::set_message_box_presenter([](const message_box_request&) { return 0; });
    EXPECT_EQ(MessageBoxW(nullptr, u"x", u"y", MB_YESNO), 0);
    zt1::win32::set_message_box_presenter({});
}

TEST(message_box, without_presenter_it_is_logged_and_answered_safely)
{
    zt1::win32::debug_output_capture capture;
    // Without a presenter, an OK-only box answers IDOK and a Yes/No box answers IDNO.
    EXPECT_EQ(MessageBoxW(nullptr, u"Saved.", u"Lumivex", MB_ICONWARNING), IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, u"Overwrite?", u"Lumivex", MB_ICONWARNING | MB_YESNO), IDNO);
    // Each line holds the caption in quotes, the text, and the button labels joined by " | " in
    // brackets.
    EXPECT_EQ(capture.text(), "message box \"Lumivex\": Saved. [OK]\nmessage box \"Lumivex\": Overwrite? [Yes | No]\n");
}

// These are globals because the hook procedure is a plain function that cannot capture anything,
// and CallNextHookEx needs the handle.
HHOOK hook = nullptr;
int activations = 0;

LRESULT relabel(int code, WPARAM wparam, LPARAM lparam)
{
    if (code == HCBT_ACTIVATE) {
        ++activations;
        // For HCBT_ACTIVATE, wparam is the box's own window, so its Yes button can be renamed
        // before the presenter reads the labels.
        SetWindowTextW(GetDlgItem(reinterpret_cast<HWND>(wparam), IDYES), u"Überschreiben");
    }
    return CallNextHookEx(hook, code, wparam, lparam);
}

TEST(message_box, a_cbt_hook_relabels_buttons_before_the_box_shows)
{
    hook = SetWindowsHookExW(WH_CBT, relabel, nullptr, 0);
    ASSERT_NE(hook, nullptr);
    std::string label;
    zt1::win32::set_message_box_presenter([&](const message_box_request& r) {
        label = r.buttons[0].label;
        return IDYES;
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", MB_YESNO), IDYES);
    EXPECT_EQ(label, "Überschreiben");
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(zt1::win32::live_hook_count(), 1);
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    // Unhooking drops the live count to zero, and the later box leaves activations at 1.
    EXPECT_EQ(zt1::win32::live_hook_count(), 0);
    EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", MB_YESNO), IDYES);
    EXPECT_EQ(activations, 1);
    zt1::win32::set_message_box_presenter({});
}

}  // namespace
