// Message boxes answered by a test's presenter, and the count of the calling
// thread's hooks that tests check.
#include <mutex>

#include "platform/win32/message_box.h"
#include "platform/win32/message_box_hooks.h"
#include "platform/win32/test_switch_seams.h"

namespace zt1::win32 {

namespace {

struct scripted_presenter {
    std::mutex mutex;
    message_box_presenter presenter;
};

scripted_presenter& scripted() {
    static scripted_presenter s;
    return s;
}

}  // namespace

message_box_presenter set_message_box_presenter(message_box_presenter next) {
    scripted_presenter& s = scripted();
    std::lock_guard lock(s.mutex);
    std::swap(s.presenter, next);
    return next;
}

int live_hook_count() { return static_cast<int>(detail::thread_cbt_hooks().size()); }

namespace detail {

message_box_presenter scripted_message_box_presenter() {
    scripted_presenter& s = scripted();
    std::lock_guard lock(s.mutex);
    return s.presenter;
}

}  // namespace detail
}  // namespace zt1::win32
