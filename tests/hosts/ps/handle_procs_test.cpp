/*
 * Exercises the fake host's handle procedures. Contents survive unlocking and resizing, calls on a
 * disposed handle are recorded as misuse and get empty answers, and a forced allocation failure
 * reaches the filter's menu run as memFullErr.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_invert_fixture.h"

namespace zt1::test {
namespace {

TEST(PsFakeHostHandles, ProceduresKeepContentsAcrossResizes)
{
    auto host = make_invert_host();
    HandleProcs* procs = host->handles().procs();
    Handle h = procs->newProc(3);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(procs->getSizeProc(h), 3);
    std::memcpy(procs->lockProc(h, false), "abc", 3);
    // Locking returns a pointer to the contents, and the host tracks the locked state until the
    // unlock below.
    EXPECT_TRUE(host->handles().locked(h));
    procs->unlockProc(h);
    // Growing the handle from 3 to 1000 bytes keeps its first three.
    EXPECT_EQ(procs->setSizeProc(h, 1000), noErr);
    EXPECT_EQ(procs->getSizeProc(h), 1000);
    EXPECT_EQ(std::string(*h, 3), "abc");
    procs->disposeProc(h);
    EXPECT_EQ(host->handles().live_count(), 0u);
    EXPECT_TRUE(host->misuse().empty());
}

TEST(PsFakeHostHandles, ForeignAndDisposedHandlesAreReportedNotUsed)
{
    auto host = make_invert_host();
    HandleProcs* procs = host->handles().procs();
    Handle h = procs->newProc(1);
    procs->disposeProc(h);
    // The second dispose, the size query and the lock make three misuse entries; the size comes
    // back as 0 and the lock as null.
    procs->disposeProc(h);
    EXPECT_EQ(procs->getSizeProc(h), 0);
    EXPECT_EQ(procs->lockProc(h, false), nullptr);
    EXPECT_EQ(host->misuse().size(), 3u);
}

TEST(PsFakeHostHandles, FailingAllocationReachesTheFilter)
{
    auto host = make_invert_host();
    host->handles().fail_new = true;
    EXPECT_EQ(host->menu_run(), memFullErr);
    // With allocation failing, the filter is left with no parameters handle; the next run, with
    // allocation restored, creates one.
    EXPECT_EQ(host->parameters(), nullptr);
    host->handles().fail_new = false;
    EXPECT_EQ(host->menu_run(), noErr);
    EXPECT_NE(host->parameters(), nullptr);
}

}  // namespace
}  // namespace zt1::test
