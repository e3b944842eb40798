#include <gtest/gtest.h>

#include "tests/support/test_component.h"

using namespace zt1;
using namespace zt1::test;

namespace {

// An attached component whose editor is open with a fresh history, as the
// view's open leaves it.
struct history_rig {
    attached_component rig = make_attached_component();
    std::shared_ptr<fake_view> view = rig.component->open_view();

    history_rig()
    {
        rig.component->store_reference_state();
        rig.component->clear_history();
    }
    test_component& c() { return *rig.component; }
    float value() { return c().strength->get_value(); }
    std::int32_t position() { return c().record_history_step(false); }

    // One edit as a control makes it: begin, change, end.
    void edit(float value)
    {
        c().record_history_step(true);
        c().strength->set_value(value, false);
        c().record_history_step(false);
    }
    void edits(int count)
    {
        for (int k = 1; k <= count; ++k) edit(static_cast<float>(k));
    }
};

}  // namespace

TEST(UndoHistory, FiveEditsUndoAndRedoToBothEnds)
{
    history_rig r;
    r.edits(5);
    EXPECT_EQ(r.position(), 5);
    for (int k = 4; k >= 0; --k) {
        r.c().undo();
        EXPECT_EQ(r.value(), k == 0 ? 50.0f : static_cast<float>(k));
    }
    r.c().undo();
    EXPECT_EQ(r.value(), 50.0f);
    EXPECT_EQ(r.position(), 0);
    for (int k = 1; k <= 5; ++k) {
        r.c().redo();
        EXPECT_EQ(r.value(), static_cast<float>(k));
    }
    r.c().redo();
    EXPECT_EQ(r.value(), 5.0f);
    EXPECT_EQ(r.position(), 5);
}

TEST(UndoHistory, FortyEditsKeepTheLast32Positions)
{
    history_rig r;
    r.edits(40);
    for (int k = 39; k >= 9; --k) {
        r.c().undo();
        EXPECT_EQ(r.value(), static_cast<float>(k));
    }
    r.c().undo();
    EXPECT_EQ(r.value(), 9.0f);
    EXPECT_EQ(r.position(), 9);
    r.c().set_history_position(8);
    EXPECT_EQ(r.value(), 9.0f);
    r.c().set_history_position(40);
    EXPECT_EQ(r.value(), 40.0f);
}

TEST(UndoHistory, AnEditAfterUndoDropsTheRedoRange)
{
    history_rig r;
    r.edits(5);
    r.c().undo();
    r.c().undo();
    r.edit(77.0f);
    EXPECT_EQ(r.position(), 4);
    r.c().redo();
    EXPECT_EQ(r.value(), 77.0f);
    r.c().set_history_position(5);
    EXPECT_EQ(r.value(), 77.0f);
    r.c().undo();
    EXPECT_EQ(r.value(), 3.0f);
}

// Regression: with the oldest position taken as newest - 31, an edit after a
// deep undo let undo run on into the abandoned positions 32..40.
TEST(UndoHistory, UndoAfterBranchingStopsAtTheOldestHeldPosition)
{
    history_rig r;
    r.edits(40);
    r.c().set_history_position(20);
    EXPECT_EQ(r.value(), 20.0f);
    r.edit(77.0f);
    EXPECT_EQ(r.position(), 21);
    for (int k = 20; k >= 9; --k) {
        r.c().undo();
        EXPECT_EQ(r.value(), static_cast<float>(k));
    }
    for (int k = 0; k < 10; ++k) r.c().undo();
    EXPECT_EQ(r.value(), 9.0f);
    EXPECT_EQ(r.position(), 9);
    r.c().set_history_position(3);
    EXPECT_EQ(r.value(), 9.0f);

    // Further edits move the oldest position on once the ring is full again.
    r.c().set_history_position(21);
    EXPECT_EQ(r.value(), 77.0f);
    for (int k = 0; k < 20; ++k) r.edit(static_cast<float>(k));
    EXPECT_EQ(r.position(), 41);
    for (int k = 0; k < 40; ++k) r.c().undo();
    EXPECT_EQ(r.position(), 10);
    EXPECT_EQ(r.value(), 10.0f);
}

// Regression: an edit whose end was never recorded left the entry of its
// position holding an abandoned state, which redo then loaded.
TEST(UndoHistory, RedoToAnEditWithoutItsEndLoadsNothing)
{
    history_rig r;
    r.edit(10.0f);
    r.c().undo();
    EXPECT_EQ(r.value(), 50.0f);

    r.c().record_history_step(true);
    r.c().strength->set_value(20.0f, false);
    r.view->set_open(false);  // the editor closed before the edit ended
    r.c().record_history_step(false);
    r.view->set_open(true);

    r.c().undo();
    EXPECT_EQ(r.value(), 50.0f);
    r.c().redo();
    EXPECT_EQ(r.value(), 50.0f);  // not the abandoned 10
    EXPECT_EQ(r.position(), 1);
}

TEST(UndoHistory, RedoAcrossTheRingWrapLoadsNothingStale)
{
    history_rig r;
    r.edits(32);  // position 32 shares its entry with position 0
    r.c().undo();
    r.c().record_history_step(true);  // begin at 31, move to 32
    r.view->set_open(false);
    r.c().record_history_step(false);
    r.view->set_open(true);
    r.c().undo();
    EXPECT_EQ(r.value(), 31.0f);
    r.c().redo();
    EXPECT_EQ(r.value(), 31.0f);
}

TEST(UndoHistory, NothingIsRecordedWhileNoViewIsOpen)
{
    auto rig = make_attached_component();
    auto& c = *rig.component;
    EXPECT_EQ(c.record_history_step(true), 0);
    c.strength->set_value(10.0f, false);
    EXPECT_EQ(c.record_history_step(true), 0);
    c.undo();
    EXPECT_EQ(c.strength->get_value(), 10.0f);

    auto view = c.open_view();
    view->set_open(false);
    EXPECT_EQ(c.record_history_step(true), 0);
    EXPECT_EQ(c.record_history_step(true), 0);
    view->set_open(true);
    EXPECT_EQ(c.record_history_step(false), 0);
    c.redo();
    c.undo();
    EXPECT_EQ(c.strength->get_value(), 10.0f);
}

TEST(UndoHistory, LoadingAStateDoesNotRecordThroughTheEditHooks)
{
    history_rig r;
    r.edits(3);
    // A view that records a step for every update, as careless edit hooks would.
    std::vector<std::int32_t> positions;
    r.view->on_update = [&](std::shared_ptr<iparameter_v1>, bool) {
        positions.push_back(r.c().record_history_step(true));
    };
    r.c().undo();
    r.c().undo();
    r.c().redo();
    r.c().set_history_position(0);
    r.c().set_history_position(3);
    // undo and redo move before they load, set_history_position after.
    EXPECT_EQ(positions, (std::vector<std::int32_t>{2, 1, 2, 2, 0}));
    r.view->on_update = nullptr;
    EXPECT_EQ(r.position(), 3);
    EXPECT_EQ(r.value(), 3.0f);
}

TEST(UndoHistory, SetHistoryPosition)
{
    struct Case {
        std::int32_t target;
        std::int32_t position;
        float value;
    };
    const Case cases[] = {
        {3, 3, 3.0f}, {5, 5, 5.0f}, {0, 0, 50.0f}, {6, 3, 3.0f}, {-1, 3, 3.0f}, {1000, 3, 3.0f}, {2, 2, 2.0f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.target);
        history_rig r;
        r.edits(5);
        r.c().set_history_position(3);
        r.rig.host->clear();
        r.c().set_history_position(k.target);
        EXPECT_EQ(r.position(), k.position);
        EXPECT_EQ(r.value(), k.value);
        if (k.position == 3) {
            EXPECT_TRUE(r.rig.host->events().empty());
        }
    }
}

TEST(UndoHistory, ClearHistoryStartsOverAtPositionZero)
{
    history_rig r;
    r.edits(5);
    r.c().clear_history();
    EXPECT_EQ(r.position(), 0);
    r.rig.host->clear();
    r.c().undo();
    r.c().redo();
    EXPECT_TRUE(r.rig.host->events().empty());
    EXPECT_EQ(r.value(), 5.0f);
    r.edit(60.0f);
    r.c().undo();
    EXPECT_EQ(r.value(), 5.0f);
    r.c().redo();
    EXPECT_EQ(r.value(), 60.0f);
}

TEST(UndoHistory, HostValuesAreNotRecordedAndUndoReportsAsEditorChanges)
{
    history_rig r;
    r.edit(10.0f);
    r.c().strength->set_value(90.0f, true);  // from the host, no edit hooks
    r.rig.host->clear();
    r.c().undo();
    EXPECT_EQ(r.value(), 50.0f);
    EXPECT_EQ(r.rig.host->count(event_value_from_host), 0u);
    EXPECT_GE(r.rig.host->count(event_value_changed), 1u);
}
