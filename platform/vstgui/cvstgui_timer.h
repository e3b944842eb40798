#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "platform/vstgui/cbase_object.h"

namespace VSTGUI {

// A repeating timer. It ticks on the thread that started it, from that
// thread's frame idle (CFrame::idle), never inside its own tick, and stops for
// good when its target object is destroyed. While a modal session runs, only
// timers started inside it tick (see ModalSession). Start, stop and destroy
// it on that thread.
class CVSTGUITimer : public CBaseObject {
public:
    using Clock = std::chrono::steady_clock;
    using Callback = std::function<void(CVSTGUITimer*)>;

    // The message the target's notify receives, with the timer as sender.
    static const IdStringPtr kMsgTimer;

    CVSTGUITimer(CBaseObject* target, std::uint32_t fireTime = 100, bool doStart = false);
    CVSTGUITimer(Callback callback, std::uint32_t fireTime = 100, bool doStart = true);
    ~CVSTGUITimer() override;
    CVSTGUITimer(const CVSTGUITimer&) = delete;
    CVSTGUITimer& operator=(const CVSTGUITimer&) = delete;

    // First tick fireTime milliseconds after the start. False when it had
    // nothing to start with (target gone) or was running already.
    bool start();
    bool stop();
    bool isRunning() const;
    std::uint32_t getFireTime() const { return fireTime_; }
    // Takes effect from the next tick.
    bool setFireTime(std::uint32_t ms);

    // Ticks the calling thread's running timers that are due at `now`.
    static void fireDueTimers(Clock::time_point now = Clock::now());
    // Stops every timer aimed at the object (its destruction calls this).
    static void stopTimersOf(CBaseObject* target);

private:
    CBaseObject* target_ = nullptr;
    Callback callback_;
    std::uint32_t fireTime_;
    bool running_ = false;
    bool firing_ = false;
    Clock::time_point due_;
    std::thread::id thread_;
    // Modal sessions begun on the thread before the start.
    std::uint64_t sessionsBefore_ = 0;
};

}  // namespace VSTGUI
