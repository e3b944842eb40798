#include "platform/vstgui/modal_session.h"

namespace VSTGUI {

namespace {
thread_local ModalSession* innermost = nullptr;
thread_local std::uint64_t begun = 0;
}  // namespace

ModalSession::ModalSession(CFrame* frame) : frame_(frame), serial_(++begun), outer_(innermost) { innermost = this; }

ModalSession::~ModalSession() {
    // Sessions end innermost first; one ended out of turn still leaves the chain whole.
    for (ModalSession** s = &innermost; *s; s = &(*s)->outer_) {
        if (*s == this) {
            *s = outer_;
            break;
        }
    }
}

ModalSession* ModalSession::current() { return innermost; }

std::uint64_t ModalSession::begunCount() { return begun; }

bool ModalSession::isInert(const CFrame* frame) { return innermost && innermost->frame_ != frame; }

}  // namespace VSTGUI
