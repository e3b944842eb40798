// The history, reset, help and bypass buttons, and the timer that keeps the
// bypass switch in step.
#include <gtest/gtest.h>

#include "framework/tutorials_address.h"
#include "platform/win32/shell.h"
#include "tests/effect/editor/toolbar_fixture.h"

using namespace VSTGUI;
using namespace zt1;
using zt1::test::toolbar_rig;

namespace {

class ToolbarActions : public zt1::test::product_toolbar {
protected:
    // Brackets one parameter change between record_history_step(true) and
    // record_history_step(false), so each call becomes one step that a single undo takes back; two
    // calls give the history 0 → 30 → 60 for Angle.
    void edit_angle(float v)
    {
        component->record_history_step(true);
        set("Angle", v);
        component->record_history_step(false);
    }
    // The switch's value: 1 while the effect runs, 0 while it is bypassed.
    float bypass_shown() { return toolbar->getBypassButton()->getValue(); }
};

}  // namespace

TEST_F(ToolbarActions, UndoAndRedoStepThroughTheHistoryAndAskTheHostToRefresh)
{
    edit_angle(30.0f);
    edit_angle(60.0f);
    // Forgets the events recorded so far, so the count below holds only the three clicks'
    // refreshes.
    host->clear();
    rig->click(toolbar->getUndoButton());
    EXPECT_EQ(value("Angle"), 30.0f);
    rig->click(toolbar->getUndoButton());
    EXPECT_EQ(value("Angle"), 0.0f);
    rig->click(toolbar->getRedoButton());
    EXPECT_EQ(value("Angle"), 30.0f);
    EXPECT_EQ(host->count(event_refresh), 3u);

    // The creator's callbacks take the component's place; the host still refreshes.
    int undos = 0, redos = 0;
    // From here the clicks run these callbacks instead of the component's undo and redo, so Angle
    // stays at 30 while each click still sends a refresh: 3 before plus 3 now gives 6.
    toolbar->setUndoCallback([&] { ++undos; });
    toolbar->setRedoCallback([&] { ++redos; });
    rig->click(toolbar->getUndoButton());
    rig->click(toolbar->getRedoButton());
    rig->click(toolbar->getRedoButton());
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(redos, 2);
    EXPECT_EQ(value("Angle"), 30.0f);
    EXPECT_EQ(host->count(event_refresh), 6u);
}

TEST_F(ToolbarActions, ResetGoesBackToTheAttachStateAndShowsNoPreset)
{
    // Saving "a" makes it the current preset, so the reset below must clear the title back to the
    // "Preset:" entry.
    rig->type_name("a");
    rig->click(toolbar->getSaveButton());
    ASSERT_EQ(rig->current_title(), "a");
    set("Angle", 77.0f);
    set("Hue", 150.0f);
    rig->click(toolbar->getResetButton());
    // The values from when the component was attached (Angle 0, Hue 100), not the saved preset; no
    // message box is asked for either.
    EXPECT_EQ(value("Angle"), 0.0f);
    EXPECT_EQ(value("Hue"), 100.0f);
    EXPECT_EQ(rig->current_title(), "Preset:");
    EXPECT_EQ(toolbar->getNameField()->getText(), "Preset:");
    EXPECT_TRUE(rig->editor_window->is_open());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ToolbarActions, ResetAndCloseGoesBackToTheOpeningStateAndClosesTheEditor)
{
    // The editor opened with these values: they are the reference.
    ui->close();
    set("Angle", 20.0f);
    ASSERT_TRUE(ui->open(rig->editor_window));
    set("Angle", 90.0f);
    host->clear();
    rig->click(toolbar->getResetAndCloseButton());
    EXPECT_EQ(value("Angle"), 20.0f);
    EXPECT_EQ(host->count(event_reset), 1u);
    EXPECT_FALSE(rig->editor_window->is_open());
    EXPECT_FALSE(ui->is_open());
}

TEST_F(ToolbarActions, HelpOpensTheManual)
{
    // Shell opens are only recorded, not carried out; record-only is switched off before any
    // assertion so that a failing ASSERT cannot return early and leave it on for later tests.
    win32::test::set_shell_record_only(true);
    const std::size_t before = win32::test::recorded_shell_opens().size();
    rig->click(toolbar->getHelpButton());
    const auto opened = win32::test::recorded_shell_opens();
    win32::test::set_shell_record_only(false);
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back(), tutorials_address());
}

TEST_F(ToolbarActions, BypassFollowsTheComponentWithinOneTickButNotWhileHeld)
{
    // The first tick takes the component's value: on means the effect is on.
    rig->tick();
    EXPECT_EQ(bypass_shown(), 1.0f);

    // Changed elsewhere (the host, an undo): one tick later the switch shows it.
    component->set_bypass(true);
    rig->tick();
    EXPECT_EQ(bypass_shown(), 0.0f);
    component->set_bypass(false);
    rig->tick();
    EXPECT_EQ(bypass_shown(), 1.0f);

    // While the user holds the switch the tick leaves it alone.
    rig->press(toolbar->getBypassButton());
    // The press alone starts the edit; the value shown at this moment is what the two ticks below
    // must leave untouched, even though the component changed.
    ASSERT_TRUE(toolbar->getBypassButton()->isEditing());
    const float held = bypass_shown();
    component->set_bypass(true);
    rig->tick();
    rig->tick();
    EXPECT_EQ(bypass_shown(), held);
    // The release completes a click, which flips the switch and sets the component to bypassed.
    rig->release(toolbar->getBypassButton());

    // The click switched the effect off, as the switch shows.
    EXPECT_EQ(bypass_shown(), 0.0f);
    EXPECT_TRUE(component->get_bypass());
    EXPECT_TRUE(toolbar->getTimer()->isRunning()) << "started again after the switch";
    rig->tick();
    EXPECT_EQ(bypass_shown(), 0.0f);

    // A second click flips both back: the effect runs and the switch shows 1.
    rig->click(toolbar->getBypassButton());
    EXPECT_FALSE(component->get_bypass());
    EXPECT_EQ(bypass_shown(), 1.0f);
}

// The small test component, which has no bypass switch.
class PlainToolbarActions : public ::testing::Test {
protected:
    // APPDATA is set up before the component exists. The fake view's update hook passes parameter
    // changes to the toolbar, which the editor's listener does in the product fixture.
    void SetUp() override
    {
        zt1::test::shared_appdata();
        attached = test::make_attached_component(false);
        view = attached.component->open_view();
        rig = std::make_unique<toolbar_rig>(attached.component);
        toolbar = rig->toolbar;
        view->on_update = [this](std::shared_ptr<iparameter_v1> p, bool from_host) {
            toolbar->on_parameter_changed(std::move(p), from_host);
        };
    }
    void TearDown() override { rig.reset(); }

    zt1::test::message_box_script boxes;
    zt1::test::file_selector_script files;
    test::attached_component attached;
    std::shared_ptr<test::fake_view> view;
    std::unique_ptr<toolbar_rig> rig;
    CZTPluginToolbar* toolbar = nullptr;
};

// Strength is moved from 50 to 80; the tick has to run without a bypass switch, and reset brings
// strength back to its attach value of 50.
TEST_F(PlainToolbarActions, TicksAndResetsWithoutABypassSwitch)
{
    attached.component->strength->set_descriptor(
        [&] {
            auto d = attached.component->strength->get_descriptor();
            d.value.f = 80.0f;
            return d;
        }(),
        false);
    rig->tick();
    rig->click(toolbar->getResetButton());
    EXPECT_EQ(attached.component->strength->get_descriptor().value.f, 50.0f);
}

TEST_F(PlainToolbarActions, OnceTheComponentIsGoneEveryHandlerReturnsAtOnce)
{
    std::weak_ptr<test::test_component> gone = attached.component;
    // Clearing the attached component and the view drops the last owners, which the expired weak
    // pointer confirms before any click.
    attached = {};
    view.reset();
    ASSERT_TRUE(gone.expired());
    rig->type_name("late");
    for (CView* v :
         {static_cast<CView*>(toolbar->getSaveButton()), static_cast<CView*>(toolbar->getResetButton()),
          static_cast<CView*>(toolbar->getUndoButton()), static_cast<CView*>(toolbar->getResetAndCloseButton())})
        rig->click(v);
    rig->tick();
    // Save, reset, undo, reset-and-close and the tick all find the component gone: no message box,
    // no file request, and the window stays open.
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(rig->editor_window->is_open());
    EXPECT_TRUE(files.requests.empty());
}
