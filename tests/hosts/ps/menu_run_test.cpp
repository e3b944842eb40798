/*
 * Checks the selectors the fake host sends the invert filter for a menu run, a repeat run, a run
 * whose start fails and an about call. It also checks what the host keeps between these runs.
 */
#include <gtest/gtest.h>

#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_invert_fixture.h"

namespace zt1::test {
namespace {

using selector_list = std::vector<std::int16_t>;

TEST(PsFakeHostMenuRun, CallsParametersPrepareStartFinishInOrder)
{
    auto host = make_invert_host();
    EXPECT_EQ(host->menu_run(), noErr);
    // Selectors 1, 2, 3 and 5 are parameters, prepare, start and finish; no continue selector is
    // sent.
    EXPECT_EQ(host->selectors(), (selector_list{1, 2, 3, 5})) << host->log().text();
    EXPECT_NE(host->data(), 0);
    // The filter's one-byte parameters handle stays with the host, its dialog byte consumed.
    EXPECT_EQ(host->parameter_bytes(), std::vector<std::uint8_t>{0});
    // Exactly one one-byte handle was allocated, the parameters handle.
    EXPECT_EQ(host->log().count("newProc 1 -> "), 1u);
    EXPECT_TRUE(invert_dialog_requested());
    EXPECT_EQ(invert_runs(), 1);
    // One progress report per channel.
    EXPECT_EQ(host->state().progress.size(), 3u);
    // Every suite acquired during the run was released the same number of times.
    for (const auto& [name, balance] : host->state().suite_balance) EXPECT_EQ(balance, 0) << name;
    EXPECT_TRUE(host->misuse().empty()) << host->log().text();
}

TEST(PsFakeHostMenuRun, RepeatRunSkipsParametersAndKeepsDataAndParameters)
{
    auto host = make_invert_host();
    ASSERT_EQ(host->menu_run(), noErr);
    // The data and parameters saved before the repeat run must come back unchanged.
    const intptr_t data = host->data();
    const Handle parameters = host->parameters();
    host->log().clear();

    EXPECT_EQ(host->repeat_run(), noErr);
    EXPECT_EQ(host->selectors(), (selector_list{2, 3, 5}));
    EXPECT_EQ(host->data(), data);
    EXPECT_EQ(host->parameters(), parameters);
    EXPECT_FALSE(invert_dialog_requested());
    EXPECT_EQ(invert_runs(), 2);
}

TEST(PsFakeHostMenuRun, FailedStartEndsTheRunWithoutFinish)
{
    auto host = make_invert_host();
    // A failed read of green during start stops the run after selector 3, with no finish and no
    // recorded action.
    host->document().channels()[1].read_status = -1;
    EXPECT_EQ(host->menu_run(), errPlugInHostInsufficient);
    EXPECT_EQ(host->selectors(), (selector_list{1, 2, 3}));
    EXPECT_FALSE(host->recorded_action());
}

TEST(PsFakeHostMenuRun, AboutHandsOverOnlyTheAboutRecord)
{
    auto host = make_invert_host();
    EXPECT_EQ(host->about(), noErr);
    EXPECT_EQ(host->selectors(), (selector_list{0}));
    // About gets no data and acquires no suites.
    EXPECT_EQ(host->data(), 0);
    EXPECT_EQ(host->log().count("AcquireSuite"), 0u);
}

}  // namespace
}  // namespace zt1::test
