#include "platform/vstgui/cvstgui_timer.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/vstgui/modal_session.h"
#include "platform/vstgui/shared_pointer.h"

namespace VSTGUI {

namespace {
// Running timers of every thread; objects can die on any thread.
std::mutex& registry_mutex() {
    static std::mutex m;
    return m;
}
std::vector<CVSTGUITimer*>& registry() {
    static std::vector<CVSTGUITimer*> timers;
    return timers;
}
void unregister(CVSTGUITimer* t) {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), t), r.end());
}
}  // namespace

// One address for every module part: messages are compared by pointer.
const IdStringPtr CVSTGUITimer::kMsgTimer = "timer";

CVSTGUITimer::CVSTGUITimer(CBaseObject* target, std::uint32_t fireTime, bool doStart)
    : target_(target), fireTime_(fireTime) {
    if (target_) target_->timerTarget_.store(true, std::memory_order_release);
    if (doStart) start();
}

CVSTGUITimer::CVSTGUITimer(Callback callback, std::uint32_t fireTime, bool doStart)
    : callback_(std::move(callback)), fireTime_(fireTime) {
    if (doStart) start();
}

CVSTGUITimer::~CVSTGUITimer() { stop(); }

bool CVSTGUITimer::start() {
    std::lock_guard lock(registry_mutex());
    if (running_ || (!target_ && !callback_)) return false;
    running_ = true;
    thread_ = std::this_thread::get_id();
    sessionsBefore_ = ModalSession::begunCount();
    due_ = Clock::now() + std::chrono::milliseconds(fireTime_);
    registry().push_back(this);
    return true;
}

bool CVSTGUITimer::stop() {
    std::lock_guard lock(registry_mutex());
    if (!running_) return false;
    running_ = false;
    unregister(this);
    return true;
}

bool CVSTGUITimer::isRunning() const {
    std::lock_guard lock(registry_mutex());
    return running_;
}

bool CVSTGUITimer::setFireTime(std::uint32_t ms) {
    std::lock_guard lock(registry_mutex());
    fireTime_ = ms;
    return true;
}

void CVSTGUITimer::stopTimersOf(CBaseObject* target) {
    std::lock_guard lock(registry_mutex());
    for (CVSTGUITimer* t : registry()) {
        if (t->target_ == target) {
            t->target_ = nullptr;
            t->running_ = false;
        }
    }
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](CVSTGUITimer* t) { return !t->running_; }), r.end());
}

void CVSTGUITimer::fireDueTimers(Clock::time_point now) {
    const auto self = std::this_thread::get_id();
    // Timers older than the running modal session wait for its end.
    const ModalSession* session = ModalSession::current();
    const std::uint64_t oldestAllowed = session ? session->getSerial() : 0;
    std::vector<SharedPointer<CVSTGUITimer>> due;
    {
        std::lock_guard lock(registry_mutex());
        for (CVSTGUITimer* t : registry())
            if (t->thread_ == self && !t->firing_ && t->due_ <= now && t->sessionsBefore_ >= oldestAllowed)
                due.emplace_back(t);
    }
    for (auto& t : due) {
        CBaseObject* target;
        {
            // An earlier tick of this round may have stopped it.
            std::lock_guard lock(registry_mutex());
            if (!t->running_ || t->firing_) continue;
            t->firing_ = true;
            // An earlier tick of this round may have run long (a modal dialog):
            // the next one counts from now, not from the round's start.
            t->due_ = std::max(now, Clock::now()) + std::chrono::milliseconds(t->fireTime_);
            target = t->target_;
        }
        if (target)
            target->notify(t, kMsgTimer);
        else if (t->callback_)
            t->callback_(t);
        std::lock_guard lock(registry_mutex());
        t->firing_ = false;
    }
}

}  // namespace VSTGUI
