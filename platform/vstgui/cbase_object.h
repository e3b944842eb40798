#pragma once
#include <atomic>
#include <cstdint>

namespace VSTGUI {

using IdStringPtr = const char*;

enum CMessageResult {
    kMessageUnknown = 0,
    kMessageNotified = 1,
};

// Intrusively reference-counted base of every kit object. A new object holds
// one reference, owned by whoever made it; forget() of the last one deletes it.
class CBaseObject {
public:
    CBaseObject() = default;
    // A copy is a new object with its own single reference.
    CBaseObject(const CBaseObject&) {}
    CBaseObject& operator=(const CBaseObject&) { return *this; }
    virtual ~CBaseObject();

    virtual void remember() { refs_.fetch_add(1, std::memory_order_relaxed); }
    virtual void forget() {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    std::int32_t getNbReference() const { return refs_.load(std::memory_order_relaxed); }

    // Message entry point (timers, for example); kMessageUnknown when unused.
    virtual CMessageResult notify(CBaseObject* sender, IdStringPtr message);

private:
    friend class CVSTGUITimer;
    std::atomic<std::int32_t> refs_{1};
    // Set once a timer targets this object, so that its destruction stops them.
    std::atomic<bool> timerTarget_{false};
};

}  // namespace VSTGUI
