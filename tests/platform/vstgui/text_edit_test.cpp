/*
 * Tests a single-line text field by sending clicks, typed characters and virtual keys through the
 * frame, then checking the text, caret, selection, focus, listener log and drawn pixels. The
 * fixture's log reports the field's text, so a commit reads "changed" followed by the new string.
 * Editing starts with a click or with the focus. Return or a focus loss ends it and commits, while
 * Escape ends it and restores the old text. Caret positions are byte offsets into UTF-8. A last
 * test checks that a text label draws its text and ignores its value.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/coffscreen_context.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/vstgui/font_faces.h"
#include "tests/platform/vstgui/control_log.h"
#include "tests/platform/vstgui/pixel_probe.h"

using namespace VSTGUI;
using lumivex_test::Calls;
using lumivex_test::ControlLog;
using lumivex_test::pixel_at;

namespace {

// Font colour used to find text and caret pixels when counting them.
constexpr CColor kInk{230, 230, 230, 255};

// A frame of 200 x 40 with a text field over its left half and a plain view
// to click away on.
class VstguiTextEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = owned(new CFrame(CRect(0, 0, 200, 40)));
        frame->setBackgroundColor({47, 47, 47, 255});
        edit = new CTextEdit(CRect(10, 10, 110, 30), &log, 7, "Preset:");
        edit->setFontColor(kInk);
        edit->setHoriAlign(kLeftText);
        // Left-aligned with a 5-point inset, the text starts at 10 + 5 = 15, which textEnd and the
        // click positions rely on.
        edit->setTextInset({5, 0});
        frame->addView(edit);
        // Makes the log record the field's text instead of its value.
        log.text = [](CControl* c) { return static_cast<CTextEdit*>(c)->getText(); };
    }
    void click(CCoord x, CCoord y, CButtonState buttons = kLButton)
    {
        frame->platformOnMouseDown({x, y}, buttons);
        frame->platformOnMouseUp({x, y}, 0);
    }
    bool key(std::uint8_t virt, std::uint8_t modifier = 0)
    {
        VstKeyCode code{0, virt, modifier};
        return frame->platformOnKeyDown(code);
    }
    bool type(const std::u32string& text, std::uint8_t modifier = 0)
    {
        bool all = true;
        for (char32_t c : text) {
            VstKeyCode code{static_cast<std::int32_t>(c), 0, modifier};
            // Every character is sent even after one is refused; the result is true only if all of
            // them were taken.
            all = frame->platformOnKeyDown(code) && all;
        }
        return all;
    }
    // The text's right end in frame points.
    CCoord textEnd() { return 15 + measureStringWidth(*edit->getFont(), edit->getText()); }

    ControlLog log;
    SharedPointer<CFrame> frame;
    CTextEdit* edit = nullptr;
};

TEST_F(VstguiTextEdit, ClickTypeAndEnterCommitOnce)
{
    EXPECT_TRUE(edit->wantsFocus());
    EXPECT_FALSE(type(U"x"));  // not editing: keys pass on
    click(textEnd() + 20, 20);
    ASSERT_EQ(frame->getFocusView(), edit);
    EXPECT_TRUE(edit->isEditing());
    // Seven is the length of "Preset:", so the caret is at the text's end.
    EXPECT_EQ(edit->getCaret(), 7u);  // clicked right of the text
    EXPECT_TRUE(type(U" Warm"));
    EXPECT_EQ(edit->getText(), "Preset: Warm");
    EXPECT_EQ(log.calls, Calls({"begin"}));
    // Return commits once and drops the focus; after that a second Return is no longer taken.
    EXPECT_TRUE(key(VKEY_RETURN));
    EXPECT_EQ(log.calls, Calls({"begin", "changed Preset: Warm", "end"}));
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_FALSE(edit->isEditing());
    EXPECT_FALSE(key(VKEY_RETURN));
    EXPECT_EQ(log.changes(), 1);
}

TEST_F(VstguiTextEdit, CaretKeysAndErasing)
{
    frame->setFocusView(edit);  // the focus alone starts editing, all selected
    EXPECT_EQ(edit->getSelectionStart(), 0u);
    EXPECT_EQ(edit->getSelectionEnd(), 7u);
    type(U"abcd");  // replaces the selection
    EXPECT_EQ(edit->getText(), "abcd");
    struct Step {
        std::uint8_t virt;
        std::u32string typed;
        const char* text;
        std::size_t caret;
    };
    // Each step presses a key, then types. For example, Right moves the caret from 0 to 1 and x is
    // inserted there, giving bxd with the caret at 2. Back at 0, and Delete or Right at the end,
    // change nothing.
    const Step steps[] = {
        {VKEY_LEFT, U"", "abcd", 3}, {VKEY_BACK, U"", "abd", 2},   {VKEY_HOME, U"", "abd", 0},
        {VKEY_DELETE, U"", "bd", 0}, {VKEY_BACK, U"", "bd", 0},    {VKEY_RIGHT, U"x", "bxd", 2},
        {VKEY_END, U"", "bxd", 3},   {VKEY_DELETE, U"", "bxd", 3}, {VKEY_RIGHT, U"", "bxd", 3},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(key(s.virt));
        type(s.typed);
        EXPECT_EQ(edit->getText(), s.text) << int(s.virt);
        EXPECT_EQ(edit->getCaret(), s.caret) << int(s.virt);
    }
    // Shift selects; a key without Shift collapses the selection to its end.
    key(VKEY_HOME, MODIFIER_SHIFT);
    EXPECT_EQ(edit->getSelectionStart(), 0u);
    EXPECT_EQ(edit->getSelectionEnd(), 3u);
    key(VKEY_RIGHT);
    EXPECT_EQ(edit->getCaret(), 3u);
    EXPECT_EQ(edit->getSelectionStart(), 3u);
    // Shift+Left selects only d, so Back erases it.
    key(VKEY_LEFT, MODIFIER_SHIFT);
    key(VKEY_BACK);
    EXPECT_EQ(edit->getText(), "bx");
    // Control shortcuts and control characters type nothing; Tab and Up pass on.
    EXPECT_FALSE(type(U"a", MODIFIER_CONTROL));
    EXPECT_FALSE(type(U"\x01\x7f"));
    EXPECT_FALSE(key(VKEY_TAB));
    EXPECT_FALSE(key(VKEY_UP));
    EXPECT_EQ(edit->getText(), "bx");
}

TEST_F(VstguiTextEdit, EscapeCancelsAndAClickElsewhereCommits)
{
    click(20, 20);
    type(U"zzz");
    // Escape restores the text from before editing and logs begin and end with no change.
    EXPECT_TRUE(key(VKEY_ESCAPE));
    EXPECT_EQ(edit->getText(), "Preset:");
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(log.calls, Calls({"begin", "end"}));

    log.calls.clear();
    click(20, 20);
    key(VKEY_END);
    type(U"!");
    click(150, 20);  // away from the field: it loses the focus
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(log.calls, Calls({"begin", "changed Preset:!", "end"}));

    // Taken out of the tree while editing: committed once, like a focus loss.
    log.calls.clear();
    frame->setFocusView(edit);
    // remember keeps a reference, so the field outlives its removal from the frame and can still
    // be queried; forget drops that reference.
    edit->remember();
    frame->removeView(edit);
    EXPECT_EQ(log.calls, Calls({"begin", "changed Preset:!", "end"}));
    EXPECT_FALSE(edit->isEditing());
    edit->forget();
}

TEST_F(VstguiTextEdit, Utf8TextMovesAndErasesWholeCharacters)
{
    frame->setFocusView(edit);
    // Contains one two-byte and one four-byte character in UTF-8; Back removes all four bytes of
    // the last one.
    type(U"K\u00e4se\U0001F600");
    EXPECT_EQ(edit->getText(), "K\xC3\xA4se\xF0\x9F\x98\x80");
    key(VKEY_BACK);
    EXPECT_EQ(edit->getText(), "K\xC3\xA4se");
    key(VKEY_HOME);
    key(VKEY_RIGHT);
    key(VKEY_RIGHT);
    EXPECT_EQ(edit->getCaret(), 3u);  // past the two bytes of the umlaut
    key(VKEY_LEFT);
    // Left goes back to offset 1, before the umlaut, and Delete takes both of its bytes.
    key(VKEY_DELETE);
    EXPECT_EQ(edit->getText(), "Kse");
    // Bad bytes given by the program are repaired when editing starts.
    key(VKEY_ESCAPE);
    edit->setText(std::string("a\xFF"));
    frame->setFocusView(edit);
    // While editing, the invalid byte shows as U+FFFD, which takes three bytes.
    EXPECT_EQ(edit->getText(), "a\xEF\xBF\xBD");
    key(VKEY_ESCAPE);
    EXPECT_EQ(edit->getText(), "a\xFF");  // cancel gives back what was there
}

TEST_F(VstguiTextEdit, ClicksPlaceTheCaretDragsAndDoubleClicksSelect)
{
    edit->setText("abcdef");
    const CCoord wide = measureStringWidth(*edit->getFont(), "abc");
    // A click 0.4 points past the end of abc still rounds to the boundary at 3.
    click(15 + wide + 0.4, 20);
    EXPECT_EQ(edit->getCaret(), 3u);
    EXPECT_EQ(edit->getSelectionStart(), 3u);
    // A click left of the text start places the caret at offset 0.
    click(12, 20);
    EXPECT_EQ(edit->getCaret(), 0u);
    // Drag from the start to past the end selects everything.
    frame->platformOnMouseDown({15, 20}, kLButton);
    frame->platformOnMouseMoved({105, 20}, kLButton);
    frame->platformOnMouseUp({105, 20}, 0);
    EXPECT_EQ(edit->getSelectionStart(), 0u);
    EXPECT_EQ(edit->getSelectionEnd(), 6u);
    click(15, 20);
    // The double click selects all six bytes of the single word, and typing replaces them.
    click(15, 20, kLButton | kDoubleClick);
    EXPECT_EQ(edit->getSelectionEnd() - edit->getSelectionStart(), 6u);
    type(U"Q");
    EXPECT_EQ(edit->getText(), "Q");
    // A right click neither starts nor moves anything.
    key(VKEY_RETURN);
    click(20, 20, kRButton);
    EXPECT_FALSE(edit->isEditing());
}

TEST_F(VstguiTextEdit, DrawsCaretAndSelectionWhileEditingOnly)
{
    edit->setText("ab");
    edit->setBackColor({20, 20, 20, 255});
    edit->setFrameColor(kTransparentCColor);
    edit->setSelectionColor({0, 0, 200, 255});
    const int caretX = static_cast<int>(15 + measureStringWidth(*edit->getFont(), "ab"));
    auto caretColumnInk = [&](int zoom) {
        int n = 0;
        for (int y = 12 * zoom; y < 28 * zoom; ++y)
            n += pixel_at(frame->getBackBuffer(), caretX * zoom + (zoom - 1), y) == kInk;
        return n;
    };
    frame->render();
    EXPECT_EQ(caretColumnInk(1), 0);
    frame->setFocusView(edit);  // all selected
    frame->render();
    // At (14, 20), in the inset left of the text, the back colour shows; at (16, 12) the selection
    // covers the text.
    EXPECT_EQ(pixel_at(frame->getBackBuffer(), 14, 20), CColor(20, 20, 20, 255));
    EXPECT_EQ(pixel_at(frame->getBackBuffer(), 16, 12), CColor(0, 0, 200, 255));
    key(VKEY_END);
    frame->setZoom(2);
    frame->render();
    EXPECT_EQ(pixel_at(frame->getBackBuffer(), 32, 24), CColor(20, 20, 20, 255));  // no selection now
    EXPECT_GE(caretColumnInk(2), 20);                                              // a crisp caret, as high as the font
}

TEST(VstguiTextLabel, ShowsItsTextNotItsValue)
{
    auto label = owned(new CTextLabel(CRect(0, 0, 80, 20), nullptr, nullptr, kNoDrawStyle));
    EXPECT_EQ(label->getText(), "");
    label->setFontColor(kInk);
    // A label's value draws nothing.
    label->setValue(0.5f);
    auto context = COffscreenContext::create(nullptr, 80, 20);
    label->draw(context);
    auto inked = [&] {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x) n += pixel_at(context->getSurface(), x, y).alpha > 0;
        return n;
    };
    EXPECT_EQ(inked(), 0);
    label->setText("The Theme list has been updated.");
    // A null text clears the label to empty.
    label->setText(nullptr);
    EXPECT_EQ(label->getText(), "");
    label->setText("Updated");
    label->draw(context);
    EXPECT_GT(inked(), 20);
    // The copy keeps the label's text.
    auto copy = owned(static_cast<CTextLabel*>(label->newCopy()));
    EXPECT_EQ(copy->getText(), "Updated");
}

}  // namespace
