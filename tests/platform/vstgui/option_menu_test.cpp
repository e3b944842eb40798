/*
 * Checks COptionMenu with the generic popup list: its entries, indices and current entry, opening
 * and choosing by mouse and keys, placement, scrolling, theme copying, fade-in and the drawn look.
 * The fixture builds a 300 x 200 frame holding a five-entry menu and a MenuListener that logs each
 * begin, change and end along with the current index counting separators. Clicks, moves and keys
 * go through the frame's platformOn* entry points, so the open list gets input as the frame's
 * modal and focus view. The look test renders at zoom 1 and 2 and probes the back buffer in
 * points.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/generic_option_menu.h"
#include "tests/platform/vstgui/control_log.h"
#include "tests/platform/vstgui/geometry_print.h"
#include "tests/platform/vstgui/look_png.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/platform/vstgui/solid_bitmap.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;

namespace {

using lumivex_test::Calls;

// Hears the current entry's index counting separators; may act on a change.
struct MenuListener : lumivex_test::ControlLog {
    // Called after the log entry is made, so a test can change or remove the menu in the middle of
    // a choice.
    std::function<void(CControl*)> onChange;
    MenuListener()
    {
        // Logs the index counting separators, so choosing "Beta" logs 3.
        text = [](CControl* c) { return std::to_string(static_cast<COptionMenu*>(c)->getCurrentIndex(true)); };
    }
    void valueChanged(CControl* c) override
    {
        ControlLog::valueChanged(c);
        if (onChange) onChange(c);
    }
};

// One choice from the list: a begin, one change naming the index counted with separators, and an
// end.
Calls chose(int index) { return {"begin", "changed " + std::to_string(index), "end"}; }

constexpr CColor kPanel{47, 47, 47, 255};

// The toolbar's theme: no fade, so that the list shows at once.
GenericOptionMenuTheme toolbarTheme(std::uint32_t animation = 0)
{
    GenericOptionMenuTheme theme;
    theme.font = makeOwned<CFontDesc>("Arial", 12, kBoldFace);
    theme.backgroundColor = CColor(47, 47, 47, 252);
    theme.textColor = CColor(200, 200, 200, 235);
    theme.selectedTextColor = CColor(100, 100, 100, 255);
    theme.selectedBackgroundColor = CColor(0, 0, 0, 255);
    theme.disabledTextColor = CColor(150, 150, 150, 255);
    theme.titleTextColor = CColor(100, 100, 100, 255);
    theme.separatorColor = CColor(100, 100, 100, 255);
    theme.inset = CPoint(6, 6);
    // A time of 0 shows the list in full as soon as it opens; the fade test passes 60.
    theme.menuAnimationTime = animation;
    return theme;
}

// A 300 x 200 frame with a menu of 120 x 22 at (20, 20): "Preset:", a
// separator, then "Alpha", "Beta", "Gamma" (tags 10, 11, 12).
class VstguiOptionMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = owned(new CFrame(CRect(0, 0, 300, 200)));
        frame->setBackgroundColor(kPanel);
        GenericOptionMenuTheme theme = toolbarTheme();
        // The theme is given before the menu is added; the frame keeps its own copy of it.
        frame->getPlatformFrame()->setupGenericOptionMenu(true, &theme);
        // Members are destroyed in reverse order, so the frame goes before the listener the menu
        // reports to.
        menu = new COptionMenu(CRect(20, 20, 140, 42), &listener, 7);
        menu->addEntry("Preset:");
        menu->addSeparator();
        menu->addEntry(new CMenuItem("Alpha", 10));
        menu->addEntry(new CMenuItem("Beta", 11));
        menu->addEntry(new CMenuItem("Gamma", 12));
        // Index 0 counting separators, so every test starts with "Preset:" current.
        menu->setCurrent(0, true);
        frame->addView(menu);
    }
    // Presses with the left button and releases with no buttons, both at the same point.
    void click(CPoint p)
    {
        frame->platformOnMouseDown(p, kLButton);
        frame->platformOnMouseUp(p, 0);
    }
    void key(std::uint8_t virt)
    {
        VstKeyCode code{0, virt, 0};
        frame->platformOnKeyDown(code);
    }
    GenericOptionMenu* popup() const { return menu->getOpenPopup(); }
    // Centre of an entry in the open list; it is only usable while a list is open.
    CPoint entry(int index) const { return popup()->getEntryRect(index).getCenter(); }
    // Converts a point to back-buffer pixels by the zoom.
    CColor at(double x, double y, double zoom = 1)
    {
        return pixel_at(frame->getBackBuffer(), static_cast<int>(x * zoom), static_cast<int>(y * zoom));
    }

    MenuListener listener;
    SharedPointer<CFrame> frame;
    // Owned by the frame once added; the fixture keeps only a raw pointer.
    COptionMenu* menu = nullptr;
};

TEST_F(VstguiOptionMenu, EntriesIndicesAndTheCurrentEntry)
{
    // Five entries, the separator included.
    EXPECT_EQ(menu->getNbEntries(), 5);
    EXPECT_EQ(menu->getTag(), 7);
    EXPECT_TRUE(menu->getEntry(1)->isSeparator());
    EXPECT_FALSE(menu->getEntry(1)->isSelectable());
    EXPECT_EQ(menu->getEntry(3)->getTitle(), "Beta");
    EXPECT_EQ(menu->getEntry(3)->getTag(), 11);
    // Indices outside 0 to 4 give null.
    EXPECT_EQ(menu->getEntry(5), nullptr);
    EXPECT_EQ(menu->getEntry(-1), nullptr);

    struct Case {
        int index;
        bool countSeparator;
        bool accepted;
        int withSeparators, withoutSeparators;
    };
    // Cases run in order, and a refused case keeps the current entry of the case before it.
    // Without counting separators only four entries can be chosen, 0 to 3, so 4 is refused;
    // counting them, 5 is past the end.
    const Case cases[] = {
        {3, true, true, 3, 2},   // "Beta"
        {3, false, true, 4, 3},  // the fourth entry that is no separator: "Gamma"
        {1, true, false, 4, 3},  // the separator: refused, "Gamma" stays
        {1, false, true, 2, 1},  // "Alpha"
        {0, false, true, 0, 0}, {5, true, false, 0, 0}, {4, false, false, 0, 0}, {-1, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << (c.countSeparator ? " counting" : " not counting"));
        EXPECT_EQ(menu->setCurrent(c.index, c.countSeparator), c.accepted);
        EXPECT_EQ(menu->getCurrentIndex(true), c.withSeparators);
        EXPECT_EQ(menu->getCurrentIndex(false), c.withoutSeparators);
        EXPECT_EQ(menu->getCurrentIndex(), c.withoutSeparators);  // separators are not counted by default
        // The control's value is the index counting separators.
        EXPECT_EQ(menu->getValue(), c.withSeparators);
    }
    EXPECT_TRUE(listener.calls.empty());  // changes from code tell nobody

    // The value names an entry.
    menu->setValue(4);
    EXPECT_EQ(menu->getCurrent()->getTitle(), "Gamma");
    menu->setValue(1);  // the separator: the current entry stays
    EXPECT_EQ(menu->getCurrentIndex(true), 4);
    EXPECT_EQ(menu->getValue(), 4);

    // Entries inserted or removed before the current one keep it current.
    menu->addEntry("Omega", 0);
    // Inserting at 0 moves "Gamma" from 4 to 5, and a separator at 1 moves it to 6. Without
    // separators it is 4, after Omega, Preset, Alpha and Beta.
    EXPECT_EQ(menu->getCurrent()->getTitle(), "Gamma");
    EXPECT_EQ(menu->getCurrentIndex(true), 5);
    // An entry titled "-" becomes a separator.
    EXPECT_EQ(menu->addEntry("-", 1)->isSeparator(), true);
    EXPECT_EQ(menu->getCurrentIndex(true), 6);
    EXPECT_EQ(menu->getCurrentIndex(false), 4);
    // Removing "Omega" moves "Gamma" back to 5.
    EXPECT_TRUE(menu->removeEntry(0));
    EXPECT_EQ(menu->getCurrent()->getTitle(), "Gamma");
    // Index 9 is past the six entries, so nothing is removed.
    EXPECT_FALSE(menu->removeEntry(9));
    EXPECT_TRUE(menu->removeEntry(5));  // the current one: none is current now
    EXPECT_EQ(menu->getCurrent(), nullptr);
    EXPECT_EQ(menu->getCurrentIndex(true), -1);
    EXPECT_EQ(menu->getCurrentIndex(false), -1);
    // A null item is refused and not added.
    EXPECT_EQ(menu->addEntry(static_cast<CMenuItem*>(nullptr)), nullptr);
    EXPECT_TRUE(menu->removeAllEntry());
    EXPECT_EQ(menu->getNbEntries(), 0);
    // An empty menu does not open, and no modal view is set.
    EXPECT_FALSE(menu->popup());  // nothing to show
    EXPECT_EQ(frame->getModalView(), nullptr);
}

TEST_F(VstguiOptionMenu, AClickOpensTheListAndAClickOnAnEntryChoosesItOnce)
{
    // (50, 30) lies inside the menu at (20,20)-(140,42).
    click({50, 30});
    ASSERT_TRUE(menu->isPopupOpen());
    EXPECT_EQ(frame->getModalView(), popup());
    EXPECT_EQ(frame->getFocusView(), popup());
    EXPECT_EQ(popup()->getHighlight(), 0);  // the current entry
    // Below the menu, at its left edge, at least as wide.
    const CRect panel = popup()->getPanelRect();
    EXPECT_EQ(panel.left, 20);
    EXPECT_EQ(panel.top, 42);
    EXPECT_GE(panel.getWidth(), 120);
    EXPECT_TRUE(listener.calls.empty());

    frame->platformOnMouseMoved(entry(3), 0);  // hovering highlights
    EXPECT_EQ(popup()->getHighlight(), 3);
    // A click on an entry closes the list, clears the modal and focus views and tells the listener
    // once.
    click(entry(3));
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(listener.calls, chose(3));
    EXPECT_EQ(menu->getCurrent()->getTag(), 11);
    // The last result is the chosen index counting separators.
    EXPECT_EQ(menu->getLastResult(), 3);
    EXPECT_FALSE(menu->isEditing());

    // The same entry again is still a choice.
    listener.calls.clear();
    click({50, 30});
    click(entry(3));
    EXPECT_EQ(listener.calls, chose(3));
}

TEST_F(VstguiOptionMenu, APressDraggedOntoAnEntryChoosesItOnRelease)
{
    frame->platformOnMouseDown({50, 30}, kLButton);
    ASSERT_TRUE(menu->isPopupOpen());
    frame->platformOnMouseMoved({51, 31}, kLButton);  // a jitter is no drag
    frame->platformOnMouseMoved(entry(4), kLButton);
    EXPECT_EQ(popup()->getHighlight(), 4);
    // Releasing on the entry the drag reached chooses it.
    frame->platformOnMouseUp(entry(4), 0);
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(listener.calls, chose(4));

    // Released back on the menu itself: the list stays open.
    listener.calls.clear();
    frame->platformOnMouseDown({50, 30}, kLButton);
    // Passing over an entry during the drag does not choose it.
    frame->platformOnMouseMoved(entry(2), kLButton);
    frame->platformOnMouseMoved({60, 30}, kLButton);
    frame->platformOnMouseUp({60, 30}, 0);
    EXPECT_TRUE(menu->isPopupOpen());
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(VstguiOptionMenu, SeparatorsTitlesAndDisabledEntriesCannotBeChosen)
{
    // After these, index 5 is a title, 6 is disabled and 7 is "Last"; 1 is still the separator.
    menu->addEntry("Heading", -1, CMenuItem::kTitle);
    menu->addEntry("Greyed", -1, CMenuItem::kDisabled);
    menu->addEntry("Last");
    click({50, 30});
    // None of these can be highlighted or chosen, so the list stays open.
    for (int i : {1, 5, 6}) {
        SCOPED_TRACE(i);
        frame->platformOnMouseMoved(entry(i), 0);
        EXPECT_EQ(popup()->getHighlight(), -1);
        click(entry(i));
        EXPECT_TRUE(menu->isPopupOpen());
    }
    // The keys step over them.
    key(VKEY_HOME);
    EXPECT_EQ(popup()->getHighlight(), 0);
    // Down from 0 skips the separator at 1 and lands on "Alpha" at 2.
    key(VKEY_DOWN);
    EXPECT_EQ(popup()->getHighlight(), 2);
    key(VKEY_UP);
    EXPECT_EQ(popup()->getHighlight(), 0);
    key(VKEY_UP);  // the first stays
    EXPECT_EQ(popup()->getHighlight(), 0);
    key(VKEY_END);
    EXPECT_EQ(popup()->getHighlight(), 7);
    // Up from "Last" at 7 skips the disabled entry and the title and lands on "Gamma" at 4.
    key(VKEY_UP);
    EXPECT_EQ(popup()->getHighlight(), 4);
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(VstguiOptionMenu, KeyboardChoiceWithEnterAndNoChoiceWithEscapeOrAClickBeside)
{
    click({50, 30});
    // The list opens with "Preset:" lit, and two Downs go to 2, then 3.
    key(VKEY_DOWN);
    key(VKEY_DOWN);
    EXPECT_EQ(popup()->getHighlight(), 3);
    key(VKEY_RETURN);
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(listener.calls, chose(3));

    listener.calls.clear();
    click({50, 30});
    // Reopening lights the current entry, which is now "Beta".
    EXPECT_EQ(popup()->getHighlight(), 3);
    key(VKEY_DOWN);
    key(VKEY_ENTER);  // the keypad's Enter too
    EXPECT_EQ(listener.calls, chose(4));

    listener.calls.clear();
    click({50, 30});
    key(VKEY_UP);
    // Escape, and then a click outside the list, both close it without a choice, so "Gamma" at 4
    // stays current.
    key(VKEY_ESCAPE);
    EXPECT_FALSE(menu->isPopupOpen());
    click({50, 30});
    click({250, 150});  // beside the list
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(menu->getCurrentIndex(true), 4);
    // Other keys are not the list's.
    click({50, 30});
    // A plain letter is reported as unhandled, and the list stays open.
    VstKeyCode letter{'a', 0, 0};
    EXPECT_FALSE(frame->platformOnKeyDown(letter));
    EXPECT_TRUE(menu->isPopupOpen());
}

TEST_F(VstguiOptionMenu, AListTallerThanTheFrameScrolls)
{
    menu->removeAllEntry();
    // Forty entries are more than the frame can show, so the list needs a scrollbar.
    for (int i = 0; i < 40; ++i) menu->addEntry(new CMenuItem("Theme " + std::to_string(i), 100 + i));
    menu->setCurrent(30);
    click({50, 30});
    ASSERT_TRUE(menu->isPopupOpen());
    const CRect panel = popup()->getPanelRect();
    // The panel is limited to the frame, from 0 to 200.
    EXPECT_EQ(panel.top, 0);
    EXPECT_EQ(panel.bottom, 200);  // as tall as the frame: it covers the menu
    CScrollView* scroll = popup()->getScrollView();
    ASSERT_TRUE(scroll->getVerticalScrollbar()->isVisible());
    // The current entry is scrolled into view.
    auto visible = [&](int i) {
        const CRect r = popup()->getEntryRect(i);
        return r.top >= panel.top && r.bottom <= panel.bottom;
    };
    EXPECT_TRUE(visible(30));
    EXPECT_FALSE(visible(0));
    key(VKEY_HOME);
    EXPECT_TRUE(visible(0));
    EXPECT_EQ(scroll->getScrollOffset().y, 0);
    key(VKEY_PAGEDOWN);
    const int paged = popup()->getHighlight();
    // Page Down moves more than a few entries and scrolls the new one into view.
    EXPECT_GT(paged, 3);
    EXPECT_TRUE(visible(paged));
    key(VKEY_END);
    EXPECT_TRUE(visible(39));
    // The frame idles once before its look is saved.
    frame->idle();
    lumivex_test::save_look(frame, "option_menu_long_list");

    // The wheel scrolls the list back up; a click then chooses what lies under it.
    const CCoord before = scroll->getScrollOffset().y;
    // A wheel step of 2 on the Y axis raises the offset's y and moves the list back toward its
    // top.
    frame->platformOnMouseWheel(panel.getCenter(), kMouseWheelAxisY, 2, 0);
    EXPECT_GT(scroll->getScrollOffset().y, before);
    int shown = -1;
    // Finds the first entry fully in view; after scrolling up from the end it must come before 30.
    for (int i = 0; i < 40 && shown < 0; ++i)
        if (visible(i)) shown = i;
    ASSERT_GE(shown, 0);
    EXPECT_LT(shown, 30);
    click(entry(shown));
    EXPECT_EQ(listener.calls, chose(shown));
    EXPECT_EQ(menu->getCurrent()->getTag(), 100 + shown);
}

TEST_F(VstguiOptionMenu, OpensAboveWhenThereIsNoRoomBelow)
{
    // The menu ends at 182 in a 200 high frame, so there is no room below and the panel ends at
    // the menu's top, 160.
    menu->setViewSize(CRect(20, 160, 140, 182));
    click({50, 170});
    ASSERT_TRUE(menu->isPopupOpen());
    EXPECT_EQ(popup()->getPanelRect().bottom, 160);
    // At the right edge the list is kept inside the frame.
    key(VKEY_ESCAPE);
    // This menu reaches the frame's right edge at 300, so the panel is pushed left to end at 300
    // while keeping at least the menu's width of 50.
    menu->setViewSize(CRect(250, 20, 300, 42));
    click({260, 30});
    ASSERT_TRUE(menu->isPopupOpen());
    EXPECT_EQ(popup()->getPanelRect().right, 300);
    EXPECT_GE(popup()->getPanelRect().getWidth(), 50);
}

TEST_F(VstguiOptionMenu, TheListGoesWhenTheMenuChangesOrLeaves)
{
    click({50, 30});
    menu->addEntry("Delta");  // the list would show stale entries
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(frame->getModalView(), nullptr);
    click({50, 30});
    // Removing all entries closes the list as well.
    menu->removeAllEntry();
    EXPECT_FALSE(menu->isPopupOpen());
    menu->addEntry("Alpha");
    click({50, 30});
    // Taking the menu off the frame while its list is open clears the frame's modal view.
    frame->removeView(menu);
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_TRUE(listener.calls.empty());

    // Closing the frame takes an open list with it.
    menu = new COptionMenu(CRect(20, 20, 140, 42), &listener, 7);
    menu->addEntry("Alpha");
    frame->addView(menu);
    click({50, 30});
    ASSERT_TRUE(menu->isPopupOpen());
    // The extra reference keeps the menu alive after close so it can still be queried.
    SharedPointer<COptionMenu> keep = menu;
    frame->close();
    EXPECT_FALSE(keep->isPopupOpen());
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(VstguiOptionMenu, AListenerMayRebuildOrRemoveTheMenuWhileItHearsTheChoice)
{
    // Runs inside the change call, emptying the menu and taking it off the frame before the choice
    // finishes.
    listener.onChange = [&](CControl*) {
        menu->removeAllEntry();
        menu->addEntry("Fresh");
        frame->removeView(menu);
    };
    click({50, 30});
    click(entry(2));
    // The log still shows one full begin, change and end, and no modal view is left.
    EXPECT_EQ(listener.calls, chose(2));
    EXPECT_EQ(frame->getModalView(), nullptr);
}

TEST_F(VstguiOptionMenu, ThemeIsCopiedAndFalseRestoresTheDefault)
{
    GenericOptionMenuTheme theme = toolbarTheme();
    frame->getPlatformFrame()->setupGenericOptionMenu(true, &theme);
    theme.backgroundColor = kRedCColor;  // the frame keeps its own copy
    EXPECT_EQ(frame->getPlatformFrame()->getGenericOptionMenuTheme().backgroundColor, CColor(47, 47, 47, 252));
    EXPECT_EQ(frame->getPlatformFrame()->getGenericOptionMenuTheme().font->getStyle(), kBoldFace);
    // false drops the custom theme, and the frame then reports the default values.
    frame->getPlatformFrame()->setupGenericOptionMenu(false);
    const GenericOptionMenuTheme defaults;
    const GenericOptionMenuTheme& now = frame->getPlatformFrame()->getGenericOptionMenuTheme();
    EXPECT_EQ(now.backgroundColor, defaults.backgroundColor);
    // The default font is the kit's normal font object itself.
    EXPECT_EQ(now.font.get(), kNormalFont);
    // The toolbar's values that the defaults already have.
    EXPECT_EQ(defaults.textColor, CColor(200, 200, 200, 235));
    EXPECT_EQ(defaults.selectedBackgroundColor, CColor(0, 0, 0, 255));
    EXPECT_EQ(defaults.disabledTextColor, CColor(150, 150, 150, 255));
    EXPECT_EQ(defaults.separatorColor, CColor(100, 100, 100, 255));
    EXPECT_EQ(defaults.inset, CPoint(6, 6));
    EXPECT_EQ(defaults.menuAnimationTime, 240u);
}

TEST_F(VstguiOptionMenu, TheListFadesInOverTheAnimationTime)
{
    GenericOptionMenuTheme theme = toolbarTheme(60);
    frame->getPlatformFrame()->setupGenericOptionMenu(true, &theme);
    click({50, 30});
    ASSERT_TRUE(menu->isPopupOpen());
    // With a 60 ms animation the list starts fully transparent.
    EXPECT_EQ(popup()->getAlphaValue(), 0);
    // After 30 ms, one idle call moves the fade part of the way.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    frame->idle();
    EXPECT_GT(popup()->getAlphaValue(), 0);
    // Polls until the list is fully shown, with a 2 s limit so that a stalled fade fails instead
    // of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (popup()->getAlphaValue() < 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frame->idle();
    }
    EXPECT_EQ(popup()->getAlphaValue(), 1);
    click(entry(2));  // usable while and after it fades
    EXPECT_EQ(listener.calls, chose(2));
}

void probeMenuLook(double zoom)
{
    auto frame = owned(new CFrame(CRect(0, 0, 300, 200)));
    frame->setBackgroundColor(kPanel);
    GenericOptionMenuTheme theme = toolbarTheme();
    frame->getPlatformFrame()->setupGenericOptionMenu(true, &theme);
    const CColor normal(60, 60, 60, 255), clicked(20, 20, 20, 255);
    // Solid pictures let the probes tell which state is drawn: normal while closed, clicked while
    // open.
    auto* menu = new COptionMenu(CRect(20, 20, 140, 42), nullptr, -1, lumivex_test::solid_bitmap(120, 22, normal),
                                 lumivex_test::solid_bitmap(120, 22, clicked));
    menu->addEntry("Preset:");
    menu->addSeparator();
    menu->addEntry("Alpha");
    menu->addEntry("Beta");
    menu->setCurrent(2);
    // A plain menu beside it, drawn by the kit alone.
    auto* plain = new COptionMenu(CRect(160, 20, 280, 42), nullptr, -1);
    plain->addEntry("Arial bold");
    plain->setCurrent(0);
    frame->addView(menu);
    frame->addView(plain);
    // Zoom scales the back buffer, and the probe lambda multiplies positions in points by it.
    ASSERT_TRUE(frame->setZoom(zoom));
    frame->render();
    auto at = [&](double x, double y) {
        return pixel_at(frame->getBackBuffer(), static_cast<int>(x * zoom), static_cast<int>(y * zoom));
    };
    EXPECT_EQ(at(135, 22), normal);
    EXPECT_EQ(at(162, 40), CColor(35, 35, 35, 255));       // the plain menu's back
    EXPECT_EQ(at(160.5, 30), CColor(100, 100, 100, 255));  // and its frame line
    int arrow = 0;                                         // the arrow's stroke, in the font colour
    // Scans the arrow's area in half-point steps and keeps the reddest sample, which must come
    // close to the font colour of 200.
    for (double y = 27; y < 35; y += 0.5)
        for (double x = 264; x < 276; x += 0.5) arrow = std::max(arrow, int(at(x, y).red));
    EXPECT_GE(arrow, 180);
    // Above the arrow only the plain menu's back shows.
    EXPECT_EQ(at(264, 23).red, 35);
    lumivex_test::save_look(frame, "option_menu_closed_zoom" + std::to_string(static_cast<int>(zoom)));

    // Opened by a direct call instead of a click, then idled once before probing.
    ASSERT_TRUE(menu->popup());
    frame->idle();
    GenericOptionMenu* popup = menu->getOpenPopup();
    EXPECT_EQ(at(135, 22), clicked);  // the menu shows its picture for the open state
    const CRect lit = popup->getEntryRect(2);
    const CRect separator = popup->getEntryRect(1);
    const CRect panel = popup->getPanelRect();
    // Probed near the right end of the lit entry, away from its text.
    EXPECT_EQ(at(lit.right - 3, lit.top + 2), CColor(0, 0, 0, 255));  // selected background
    // The panel: (47, 47, 47) at alpha 252 over the frame's (47, 47, 47).
    EXPECT_EQ(at(popup->getEntryRect(3).right - 3, popup->getEntryRect(3).top + 2), kPanel);
    // The separator's middle row, rounded down, plus half a point to hit a pixel centre, shows the
    // line; its top row shows plain panel.
    EXPECT_EQ(at(panel.left + 20, separator.top + std::floor(separator.getHeight() / 2) + 0.5),
              CColor(100, 100, 100, 255));
    EXPECT_EQ(at(panel.left + 20, separator.top + 0.5), kPanel);
    EXPECT_EQ(at(panel.left + 0.5, panel.top + 10), CColor(100, 100, 100, 255));  // the panel's outline
    // Text: light grey on the panel, darker grey on the selected entry.
    auto brightest = [&](const CRect& r) {
        int best = 0;
        for (double y = r.top; y < r.bottom; y += 0.5)
            for (double x = r.left; x < r.left + 60; x += 0.5) best = std::max(best, int(at(x, y).green));
        return best;
    };
    EXPECT_GE(brightest(popup->getEntryRect(3)), 150);
    EXPECT_LE(brightest(lit), 100);
    EXPECT_GE(brightest(lit), 60);
    lumivex_test::save_look(frame, "option_menu_open_zoom" + std::to_string(static_cast<int>(zoom)));
}

TEST(VstguiOptionMenuLook, ClosedAndOpenAtZoomOneAndTwo)
{
    probeMenuLook(1);
    probeMenuLook(2);
}

}  // namespace
