#pragma once
#include <cstdint>

namespace VSTGUI {

class CFrame;

// A modal session of the calling thread, for as long as the object lives.
// While one runs, every other frame of the thread is inert: it repaints, but
// takes no clicks, keys, wheel turns or hover, and the thread's timers that
// were started before the session hold their ticks until it ends (one that
// fell due meanwhile ticks once afterwards). Sessions nest: a session begun
// inside another makes the outer one's frame inert too. Make and destroy a
// session on one thread, innermost first.
class ModalSession {
public:
    explicit ModalSession(CFrame* frame);
    ~ModalSession();
    ModalSession(const ModalSession&) = delete;
    ModalSession& operator=(const ModalSession&) = delete;

    CFrame* getFrame() const { return frame_; }
    // Counts the thread's sessions from 1, in the order they began.
    std::uint64_t getSerial() const { return serial_; }

    // The innermost running session of the calling thread, or null.
    static ModalSession* current();
    // Sessions begun on the calling thread so far (the newest one's serial).
    static std::uint64_t begunCount();
    // A session of the calling thread runs and the frame is not its frame.
    static bool isInert(const CFrame* frame);

private:
    CFrame* frame_;
    std::uint64_t serial_;
    ModalSession* outer_;
};

}  // namespace VSTGUI
