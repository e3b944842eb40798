// What the toolbar is made of and where each control lies.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/vstgui/view_attribute.h"
#include "tests/effect/editor/toolbar_fixture.h"
#include "tests/platform/vstgui/geometry_print.h"
#include "tests/platform/vstgui/pixel_probe.h"

using namespace VSTGUI;
using namespace zt1;
using zt1::test::toolbar_rig;

namespace {

class ProductToolbar : public zt1::test::product_toolbar {};

class GermanToolbar : public zt1::test::product_toolbar {
protected:
    // Set in the constructor, before SetUp runs, so the host is created with language 1, which
    // gives the German strings checked below.
    GermanToolbar() { language = 1; }
};

// The small test component: no bypass switch, no LUT exporter.
class PlainToolbar : public ::testing::Test {
protected:
    // Empties the presets folder as the product fixture does, but opens only the component's view,
    // not a ui.
    void SetUp() override
    {
        zt1::test::shared_appdata();
        std::error_code ignored;
        std::filesystem::remove_all(zt1::test::presets_folder(), ignored);
        std::filesystem::create_directories(zt1::test::presets_folder(), ignored);
        attached = test::make_attached_component(false);
        attached.component->open_view();
        rig = std::make_unique<toolbar_rig>(attached.component);
        toolbar = rig->toolbar;
    }
    void TearDown() override { rig.reset(); }

    zt1::test::message_box_script boxes;
    test::attached_component attached;
    std::unique_ptr<toolbar_rig> rig;
    CZTPluginToolbar* toolbar = nullptr;
};

struct placed {
    const char* name;
    CView* view;
    CRect size;
    CRect mouse;  // empty: the same as size
};

// Checks each row's view size and mouseable area, with an empty mouse rectangle meaning the view
// size. ASSERT_NE only returns from this helper, so once a view is null the rows after it go
// unchecked.
void expect_layout(const std::vector<placed>& table)
{
    for (const placed& p : table) {
        ASSERT_NE(p.view, nullptr) << p.name;
        EXPECT_EQ(p.view->getViewSize(), p.size) << p.name;
        EXPECT_EQ(p.view->getMouseableArea(), p.mouse.isEmpty() ? p.size : p.mouse) << p.name;
    }
}

std::string tooltip_of(CView* view)
{
    std::uint32_t size = 0;
    // An absent or zero-sized tooltip counts as "(none)".
    if (!view->getAttributeSize(kCViewTooltipAttribute, size) || size == 0) return "(none)";
    std::string text(size, '\0');
    std::uint32_t got = 0;
    view->getAttribute(kCViewTooltipAttribute, size, text.data(), got);
    // Stored with its terminating zero.
    EXPECT_EQ(text.back(), '\0');
    // Building from c_str drops the stored terminating zero: "Reset" is stored in 6 bytes and
    // comes back as 5 characters.
    return std::string(text.c_str());
}

}  // namespace

// The help and bypass buttons share one rectangle, but in different panels: help in the top row,
// bypass 32 points lower in the bottom one. The preset menu is 185 points wide, but only its last
// 17 points (188 to 205, the arrow) take the mouse.
TEST_F(ProductToolbar, EveryRectangleOfTheLayout)
{
    CViewContainer* top = toolbar->getTopPanel();
    CViewContainer* bottom = toolbar->getBottomPanel();
    const CCoord logo_width = toolbar->getLogoView()->getWidth();
    ASSERT_GT(logo_width, 0);
    // Panels in the toolbar's coordinates, their children in the panel's.
    expect_layout({
        {"top panel", top, {0, 0, 494, 32}, {}},
        {"logo", toolbar->getLogoView(), {20, 6, 20 + logo_width, 26}, {}},
        {"help", toolbar->getHelpButton(), {451, 5, 474, 27}, {}},
        {"bottom panel", bottom, {0, 32, 494, 64}, {}},
        {"preset menu", toolbar->getPresetMenu(), {20, 5, 205, 27}, {188, 5, 205, 27}},
        {"name field", toolbar->getNameField(), {22, 7, 185, 25}, {}},
        {"save", toolbar->getSaveButton(), {209, 5, 232, 27}, {}},
        {"delete", toolbar->getDeleteButton(), {236, 5, 259, 27}, {}},
        {"export LUT", toolbar->getExportButton(), {263, 5, 309, 27}, {}},
        {"undo", toolbar->getUndoButton(), {343, 5, 366, 27}, {}},
        {"redo", toolbar->getRedoButton(), {370, 5, 393, 27}, {}},
        {"reset and close", toolbar->getResetAndCloseButton(), {397, 5, 420, 27}, {}},
        {"reset", toolbar->getResetButton(), {424, 5, 447, 27}, {}},
        {"bypass", toolbar->getBypassButton(), {451, 5, 474, 27}, {}},
    });
    EXPECT_EQ(toolbar->getLogoView()->getParentView(), top);
    EXPECT_EQ(toolbar->getHelpButton()->getParentView(), top);
    for (CView* v : {static_cast<CView*>(toolbar->getPresetMenu()), static_cast<CView*>(toolbar->getNameField()),
                     static_cast<CView*>(toolbar->getSaveButton()), static_cast<CView*>(toolbar->getBypassButton())})
        EXPECT_EQ(v->getParentView(), bottom);
    // The name field lies over the menu, so a click on its text edits it and one on the arrow opens the list.
    EXPECT_EQ(bottom->getViewAt(CPoint(100, 16), false, true), toolbar->getNameField());
    // x = 200 lies in the menu's mouseable arrow (188 to 205) and right of the name field's 185,
    // so the menu gets the click.
    EXPECT_EQ(bottom->getViewAt(CPoint(200, 16), false, true), toolbar->getPresetMenu());
}

// Without export and bypass the buttons after them move right by 27 points (23 wide plus a 4-point
// gap), so reset takes the bypass button's place at 451 to 474 and the row still ends at 474.
TEST_F(PlainToolbar, MissingButtonsLeaveNoGap)
{
    EXPECT_EQ(toolbar->getExportButton(), nullptr);
    EXPECT_EQ(toolbar->getBypassButton(), nullptr);
    expect_layout({
        {"help", toolbar->getHelpButton(), {451, 5, 474, 27}, {}},
        {"preset menu", toolbar->getPresetMenu(), {20, 5, 205, 27}, {188, 5, 205, 27}},
        {"save", toolbar->getSaveButton(), {209, 5, 232, 27}, {}},
        {"delete", toolbar->getDeleteButton(), {236, 5, 259, 27}, {}},
        {"undo", toolbar->getUndoButton(), {370, 5, 393, 27}, {}},
        {"redo", toolbar->getRedoButton(), {397, 5, 420, 27}, {}},
        {"reset and close", toolbar->getResetAndCloseButton(), {424, 5, 447, 27}, {}},
        {"reset", toolbar->getResetButton(), {451, 5, 474, 27}, {}},
    });
    // Menu, name field, save, delete, undo, redo, reset-and-close and reset: eight views and no
    // empty placeholders.
    EXPECT_EQ(toolbar->getBottomPanel()->getNbViews(), 8u);
}

TEST_F(ProductToolbar, StartsWithItsControlsInTheirFirstStates)
{
    // A toolbar as the editor gets it, before it shows the history buttons.
    auto fresh = owned(new CZTPluginToolbar(CRect(0, 0, 494, 64), rig->frame, component, rig->editor_window));
    EXPECT_FALSE(fresh->getUndoButton()->isVisible());
    EXPECT_FALSE(fresh->getRedoButton()->isVisible());
    EXPECT_FALSE(fresh->getDeleteButton()->getMouseEnabled());
    EXPECT_EQ(fresh->getNameField()->getText(), "Preset:");
    EXPECT_TRUE(fresh->getTimer()->isRunning());
    // The toolbar's timer fires every 33 ms, which is also how long the rig's tick waits, plus
    // one.
    EXPECT_EQ(fresh->getTimer()->getFireTime(), 33u);
    EXPECT_FALSE(fresh->isExportRequested());
    fresh = nullptr;

    // The presets folder is empty, so the list has only the "Preset:" entry and a separator.
    EXPECT_EQ(rig->menu_titles(), (std::vector<std::string>{"Preset:", "-"}));
    EXPECT_EQ(rig->current_title(), "Preset:");
    EXPECT_EQ(toolbar->getBypassButton()->getStyle(), CTextButton::kOnOffStyle);
    // Kick style springs back after each click, while the bypass switch keeps its on or off state.
    for (CZTButton* b : {toolbar->getHelpButton(), toolbar->getSaveButton(), toolbar->getExportButton(),
                         toolbar->getUndoButton(), toolbar->getResetButton()})
        EXPECT_EQ(b->getStyle(), CTextButton::kKickStyle);
    EXPECT_FALSE(toolbar->getSaveButton()->wantsFocus());
    // The menu's own text is invisible: the name field shows the text.
    EXPECT_EQ(toolbar->getPresetMenu()->getFontColor().alpha, 0);
    EXPECT_EQ(toolbar->getNameField()->getFontColor(), CColor(100, 100, 100, 255));
    EXPECT_EQ(toolbar->getNameField()->getFont()->getName(), "Arial");
    EXPECT_EQ(toolbar->getNameField()->getFont()->getStyle(), kBoldFace);

    // Every option menu of the frame pops up in the editor's look.
    const GenericOptionMenuTheme& theme = rig->frame->getPlatformFrame()->getGenericOptionMenuTheme();
    EXPECT_EQ(theme.backgroundColor, CColor(47, 47, 47, 252));
    EXPECT_EQ(theme.selectedTextColor, CColor(100, 100, 100, 255));
    EXPECT_EQ(theme.titleTextColor, CColor(100, 100, 100, 255));
    EXPECT_EQ(theme.textColor, CColor(200, 200, 200, 235));
    EXPECT_EQ(theme.font->getName(), "Arial");
    EXPECT_EQ(theme.font->getSize(), 12);
    EXPECT_EQ(theme.font->getStyle(), kBoldFace);
    EXPECT_EQ(theme.menuAnimationTime, 240u);
}

TEST_F(ProductToolbar, TooltipsInTheHostsLanguage)
{
    EXPECT_EQ(tooltip_of(toolbar->getHelpButton()), "Open Manual");
    EXPECT_EQ(tooltip_of(toolbar->getPresetMenu()), "Select preset");
    EXPECT_EQ(tooltip_of(toolbar->getSaveButton()), "Save preset");
    EXPECT_EQ(tooltip_of(toolbar->getDeleteButton()), "Delete current preset");
    EXPECT_EQ(tooltip_of(toolbar->getExportButton()), "Export LUT");
    EXPECT_EQ(tooltip_of(toolbar->getUndoButton()), "Undo of last change");
    EXPECT_EQ(tooltip_of(toolbar->getRedoButton()), "Redo of last change");
    EXPECT_EQ(tooltip_of(toolbar->getResetAndCloseButton()), "Reset and close GUI");
    EXPECT_EQ(tooltip_of(toolbar->getResetButton()), "Reset");
    EXPECT_EQ(tooltip_of(toolbar->getBypassButton()), "Bypass effect");
    // The name field has no tooltip of its own, though it lies over the menu.
    EXPECT_EQ(tooltip_of(toolbar->getNameField()), "(none)");
}

TEST_F(GermanToolbar, TooltipsInTheHostsLanguage)
{
    EXPECT_EQ(tooltip_of(toolbar->getHelpButton()), "Handbuch öffnen");
    EXPECT_EQ(tooltip_of(toolbar->getDeleteButton()), "Ausgewähltes Preset löschen");
    EXPECT_EQ(tooltip_of(toolbar->getResetAndCloseButton()), "Zurücksetzen und GUI-Fenster schließen");
    EXPECT_EQ(tooltip_of(toolbar->getBypassButton()), "Effekt ausschalten");
}
