/*
 * Exercises the timer scheduler by calling the static fireDueTimers with chosen time points
 * instead of waiting, so each check decides exactly which timers are due. A timer either notifies
 * its target with the timer message or calls its callback. It repeats at its interval, measured
 * from its last tick, and fires only on the thread that created it. The tests also cover nested
 * rounds, stopping or destroying timers inside a tick, a target that dies first, and CFrame::idle
 * as the regular driver.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cvstgui_timer.h"

using namespace VSTGUI;
using namespace std::chrono_literals;

namespace {

using Clock = CVSTGUITimer::Clock;

// Counts timer messages, keeps the sending timer and runs an optional hook inside the tick; any
// other message is answered as unknown.
struct Target : CBaseObject {
    int ticks = 0;
    CVSTGUITimer* lastSender = nullptr;
    std::function<void()> onTick;
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
    {
        if (message != CVSTGUITimer::kMsgTimer) return kMessageUnknown;
        ++ticks;
        lastSender = static_cast<CVSTGUITimer*>(sender);
        if (onTick) onTick();
        return kMessageNotified;
    }
};

TEST(VstguiTimer, TicksOnlyWhenDueAndRepeats)
{
    auto target = makeOwned<Target>();
    // Interval of 100 ms, started at once by the true flag.
    auto timer = makeOwned<CVSTGUITimer>(target.get(), 100, true);
    EXPECT_TRUE(timer->isRunning());
    const auto start = Clock::now();
    CVSTGUITimer::fireDueTimers(start);
    EXPECT_EQ(target->ticks, 0);
    // At 150 ms the first 100 ms interval has passed, so one tick. The next one is due at 150 +
    // 100 = 250 ms, which is why 200 ms fires nothing and 260 ms fires the second.
    CVSTGUITimer::fireDueTimers(start + 150ms);
    EXPECT_EQ(target->ticks, 1);
    EXPECT_EQ(target->lastSender, timer.get());
    CVSTGUITimer::fireDueTimers(start + 200ms);  // next one 100 ms after the tick
    EXPECT_EQ(target->ticks, 1);
    CVSTGUITimer::fireDueTimers(start + 260ms);
    EXPECT_EQ(target->ticks, 2);
    // stop reports whether the timer was running, so a second stop returns false.
    EXPECT_TRUE(timer->stop());
    EXPECT_FALSE(timer->stop());
    CVSTGUITimer::fireDueTimers(start + 10s);
    EXPECT_EQ(target->ticks, 2);
}

TEST(VstguiTimer, NotStartedUntilAskedAndCallbackForm)
{
    auto target = makeOwned<Target>();
    // Without the start flag the target form stays stopped, while the callback form below is
    // running from construction.
    auto idle = makeOwned<CVSTGUITimer>(target.get(), 10);
    EXPECT_FALSE(idle->isRunning());
    CVSTGUITimer::fireDueTimers(Clock::now() + 1s);
    EXPECT_EQ(target->ticks, 0);
    EXPECT_TRUE(idle->start());
    EXPECT_FALSE(idle->start());

    int calls = 0;
    auto callback = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++calls; }, 10);
    EXPECT_TRUE(callback->isRunning());
    CVSTGUITimer::fireDueTimers(Clock::now() + 1s);
    EXPECT_EQ(calls, 1);
    // That round fired both the now-started target timer and the callback timer.
    EXPECT_EQ(target->ticks, 1);
}

TEST(VstguiTimer, NeverReentersItsOwnTick)
{
    auto target = makeOwned<Target>();
    auto timer = makeOwned<CVSTGUITimer>(target.get(), 0, true);
    int nested = 0;
    auto other = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++nested; }, 0, false);
    // Inside its own tick the target timer is not run again, so the two nested rounds fire only
    // other, once each, while target ticks once.
    target->onTick = [&] {
        // A tick that idles (as a wait for the handler does) runs other timers, not itself.
        if (!other->isRunning()) other->start();
        CVSTGUITimer::fireDueTimers(Clock::now() + 1s);
        CVSTGUITimer::fireDueTimers(Clock::now() + 2s);
    };
    CVSTGUITimer::fireDueTimers(Clock::now() + 1s);
    EXPECT_EQ(target->ticks, 1);
    EXPECT_EQ(nested, 2);
}

TEST(VstguiTimer, StopsForGoodWhenItsTargetIsDestroyed)
{
    auto* target = new Target;
    auto timer = makeOwned<CVSTGUITimer>(target, 0, true);
    // forget drops the only reference and destroys the target; afterwards the timer is not running
    // and start refuses.
    target->forget();
    EXPECT_FALSE(timer->isRunning());
    CVSTGUITimer::fireDueTimers(Clock::now() + 1s);  // must not reach the dead target
    EXPECT_FALSE(timer->start());
}

TEST(VstguiTimer, TickMayStopOrDestroyTimers)
{
    auto target = makeOwned<Target>();
    auto timer = makeOwned<CVSTGUITimer>(target.get(), 0, true);
    SharedPointer<CVSTGUITimer> second = makeOwned<CVSTGUITimer>(target.get(), 0, true);
    target->onTick = [&] {
        timer->stop();
        second = nullptr;  // destroyed while a round is running
    };
    CVSTGUITimer::fireDueTimers(Clock::now() + 1s);
    CVSTGUITimer::fireDueTimers(Clock::now() + 2s);
    // The order of timers within a round is not fixed, so the count is only bounded, not exact.
    EXPECT_GE(target->ticks, 1);
    EXPECT_LE(target->ticks, 2);
    EXPECT_FALSE(timer->isRunning());
}

TEST(VstguiTimer, TicksOnlyOnTheThreadThatStartedIt)
{
    auto target = makeOwned<Target>();
    auto timer = makeOwned<CVSTGUITimer>(target.get(), 0, true);
    // A round on another thread skips this timer, and the later round on the creating thread still
    // finds it due.
    std::thread([] { CVSTGUITimer::fireDueTimers(Clock::now() + 1s); }).join();
    EXPECT_EQ(target->ticks, 0);
    CVSTGUITimer::fireDueTimers(Clock::now() + 1s);
    EXPECT_EQ(target->ticks, 1);
}

TEST(VstguiTimer, FrameIdleRunsDueTimers)
{
    auto frame = owned(new CFrame(CRect(0, 0, 10, 10)));
    auto target = makeOwned<Target>();
    auto timer = makeOwned<CVSTGUITimer>(target.get(), 1000 / CView::idleRate, true);
    // The interval is the integer quotient of 1000 by the idle rate.
    EXPECT_EQ(timer->getFireTime(), 33u);
    frame->idle();
    EXPECT_EQ(target->ticks, 0);
    // 60 ms is past the 33 ms interval, so the next idle fires exactly once.
    std::this_thread::sleep_for(60ms);
    frame->idle();
    EXPECT_EQ(target->ticks, 1);
    std::thread([&] {
        std::this_thread::sleep_for(60ms);
        frame->idle();  // another thread: nothing
    }).join();
    EXPECT_EQ(target->ticks, 1);
}

}  // namespace
