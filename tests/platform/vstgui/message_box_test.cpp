/*
 * Tests message boxes that the utils object shows through the kit. Each message_box or
 * message_box_ok call runs a CModalDialog whose frame's first view is a MessageBoxView. A
 * DialogScript runs steps inside that dialog to inspect it and answer it by click, key or close.
 * The helpers click a button's centre scaled by the frame's zoom and send each key as a down and
 * up pair. A parameterised test checks that a set presenter answers first and that, when the
 * parameter is false, the calls log the question and return fixed answers without making a dialog.
 */
#include <gtest/gtest.h>

#include "framework/get_utils.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cmodal_dialog.h"
#include "platform/vstgui/ctext_button.h"
#include "platform/vstgui/message_box_view.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "platform/win32/window_test_hooks.h"
#include "platform/win32/windows.h"
#include "tests/support/window_mode.h"
#include "tests/support/dialog_script.h"
#include "tests/platform/vstgui/editor_window.h"
#include "tests/platform/vstgui/look_png.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;
using zt1::test::DialogScript;
namespace test = zt1::win32::test;

namespace {

struct Editor : lumivex_test::EditorWindow {
    Editor() : EditorWindow(640, 400) {}
};

// Expects the box to be view 0 of the dialog's frame; otherwise dynamic_cast gives null, which the
// first step asserts against.
MessageBoxView* box_of(CModalDialog& dialog) { return dynamic_cast<MessageBoxView*>(dialog.getFrame()->getView(0)); }

// A click in the middle of the box's button, through its window.
void click_button(CModalDialog& dialog, std::size_t index)
{
    // Button rectangles are in points; multiplying by the zoom gives the window pixels to click.
    const CPoint c = box_of(dialog)->getButton(index)->getViewSize().getCenter();
    const double zoom = dialog.getFrame()->getZoom();
    test::mouse_click(static_cast<HWND>(dialog.getWindow()), test::mouse_button::left, static_cast<int>(c.x * zoom),
                      static_cast<int>(c.y * zoom));
}

void key(CModalDialog& dialog, unsigned virtual_key)
{
    test::key_event(static_cast<HWND>(dialog.getWindow()), virtual_key, 0, true);
    test::key_event(static_cast<HWND>(dialog.getWindow()), virtual_key, 0, false);
}

// Drawn only with a display.
class VstguiMessageBox : public zt1::test::display_only {};

TEST_F(VstguiMessageBox, TheRelabelledQuestionIsDrawnByTheKitAndAnsweredByAClick)
{
    Editor editor;
    std::vector<std::string> labels;
    DialogScript script;
    script
        .thenDo([&](CModalDialog& d) {
            // The labels are read while the dialog runs; the relabelling string passed to
            // message_box_ok replaces the second button's label.
            MessageBoxView* box = box_of(d);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(d.getOwner(), editor.window);
            EXPECT_EQ(d.getTitle(), "Lumivex");
            for (std::size_t i = 0; box->getButton(i); ++i) labels.push_back(box->getButton(i)->getTitle());
            EXPECT_EQ(box->getLines(), std::vector<std::string>{"Preset exists already. Overwrite file?"});
        })
        .then([&](CModalDialog& d) {
            // On the screen: the dark background, the title strip and the warning sign.
            std::uint32_t back = 0, strip = 0, sign = 0;
            // Returns whether three screen pixels, in the background, the title strip and the
            // warning sign, have their expected colours.
            HWND w = static_cast<HWND>(d.getWindow());
            return test::read_x11_pixel(w, 5, 45, back) && back == 0xFF2F2F2Fu &&
                   test::read_x11_pixel(w, 5, 5, strip) && strip == 0xFF212121u &&
                   test::read_x11_pixel(w, 24, 74, sign) && sign == 0xFFE8A824u;
        })
        .thenDo([&](CModalDialog& d) {
            cairo_surface_t* s = d.getFrame()->getBackBuffer();
            d.getFrame()->render();
            MessageBoxView* box = box_of(d);
            const CRect ok = box->getButton(0)->getViewSize(), cancel = box->getButton(1)->getViewSize();
            EXPECT_LT(ok.right, cancel.left);  // OK left of Cancel, both on the right
            // Cancel ends 16 points from the frame's right edge.
            EXPECT_EQ(cancel.right, d.getFrame()->getWidth() - 16);
            // The default button wears the accent.
            EXPECT_EQ(pixel_at(s, static_cast<int>(ok.left + 20), static_cast<int>(ok.top)), CColor(26, 186, 0, 255));
            EXPECT_NE(pixel_at(s, static_cast<int>(cancel.left + 20), static_cast<int>(cancel.top)),
                      CColor(26, 186, 0, 255));
            lumivex_test::save_look(d.getFrame(), "message_box_question");
            // Clicking button 1, the relabelled one, makes message_box_ok return false.
            click_button(d, 1);
        });
    EXPECT_FALSE(zt1::get_utils()->message_box_ok(editor.window, "Lumivex", "Preset exists already. Overwrite file?",
                                                  "Abbrechen"));
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(labels, (std::vector<std::string>{"OK", "Abbrechen"}));
    // No hook is left behind, and the editor is enabled again once the dialog ends.
    EXPECT_EQ(zt1::win32::live_hook_count(), 0);
    EXPECT_TRUE(IsWindowEnabled(editor.window));

    DialogScript yes;
    yes.thenDo([&](CModalDialog& d) { click_button(d, 0); });
    // Clicking button 0, OK, gives true.
    EXPECT_TRUE(zt1::get_utils()->message_box_ok(editor.window, "Lumivex", "Delete?", "Abbrechen"));
    EXPECT_TRUE(yes.finished());
}

TEST_F(VstguiMessageBox, TheOneButtonBoxAndTheKeys)
{
    Editor editor;
    // Return gives the default first answer and Escape the second. Right then Return moves to the
    // second button first, and two Tabs come back to the first.
    struct Case {
        std::vector<unsigned> keys;
        bool answer;
    } cases[] = {
        {{VK_RETURN}, true},
        {{VK_ESCAPE}, false},
        {{VK_RIGHT, VK_RETURN}, false},
        {{VK_TAB, VK_TAB, VK_RETURN}, true},
    };
    for (const auto& c : cases) {
        DialogScript script;
        script.thenDo([&](CModalDialog& d) {
            for (unsigned k : c.keys) key(d, k);
        });
        // message_box returns true for the first of its two labels.
        EXPECT_EQ(zt1::get_utils()->message_box(editor.window, "Lumivex", "Question?", "Yes", "No"), c.answer);
        EXPECT_TRUE(script.finished());
    }

    const std::string long_text =
        "Cannot load preset: the file names a plug-in state of another size than this one, so it was left as it is.";
    std::size_t buttons = 0, lines = 0;
    DialogScript script;
    script.thenDo([&](CModalDialog& d) {
        MessageBoxView* box = box_of(d);
        while (box->getButton(buttons)) ++buttons;
        lines = box->getLines().size();
        // The box may not grow past this width, so the long text is split into lines rather than
        // widening it.
        EXPECT_LE(d.getFrame()->getWidth(), 16 + 32 + 14 + 420 + 16);
        lumivex_test::save_look(d.getFrame(), "message_box_ok");
        test::user_close(static_cast<HWND>(d.getWindow()));  // the close button answers as OK does
    });
    // An empty relabelling string leaves a single OK button, and the text takes two lines.
    EXPECT_TRUE(zt1::get_utils()->message_box_ok(editor.window, "Lumivex", long_text, ""));
    EXPECT_EQ(buttons, 1u);
    EXPECT_EQ(lines, 2u);
}

class VstguiMessageBoxModes : public zt1::test::window_mode {};

TEST_P(VstguiMessageBoxModes, AScriptedPresenterComesFirstAndHeadlessKeepsTheSafeAnswers)
{
    Editor editor;  // the kit's drawing is installed
    int scripted = 0;
    // The presenter answers with the first button's id, which message_box_ok counts as OK.
    zt1::win32::set_message_box_presenter([&](const zt1::win32::message_box_request& r) {
        ++scripted;
        return r.buttons[0].id;
    });
    EXPECT_TRUE(zt1::get_utils()->message_box_ok(editor.window, "Lumivex", "Overwrite?", "Cancel"));
    // An empty presenter removes the one set above.
    zt1::win32::set_message_box_presenter({});
    EXPECT_EQ(scripted, 1);
    // When the parameter is true the test ends here, so the headless checks run only in the other
    // mode.
    if (GetParam()) return;
    // Nobody could answer a window: logged, and the safe choice.
    zt1::win32::debug_output_capture capture;
    EXPECT_FALSE(zt1::get_utils()->message_box_ok(editor.window, "Lumivex", "Overwrite?", "Cancel"));
    EXPECT_TRUE(zt1::get_utils()->message_box_ok(editor.window, "Lumivex", "Saved.", ""));
    // Each line gives the title, the text and the button labels in brackets.
    EXPECT_EQ(capture.text(),
              "message box \"Lumivex\": Overwrite? [OK | Cancel]\nmessage box \"Lumivex\": Saved. [OK]\n");
    EXPECT_EQ(test::live_window_count(), 2);  // the editor and its frame: no dialog was made
}

LUMIVEX_WINDOW_MODES(VstguiMessageBoxModes);

}  // namespace
