// Debugger output collected for tests while a capture lives.
#include <map>
#include <mutex>

#include "platform/win32/debug_output.h"
#include "platform/win32/test_switch_seams.h"

namespace zt1::win32 {

namespace {

// The one shared store. captures maps each live capture's id to its text, ids start at 1 and are
// never reused, and mutex guards both.
struct sink {
    std::mutex mutex;
    std::map<std::size_t, std::string> captures;
    std::size_t next_id = 1;
};

sink& the_sink() {
    static sink s;
    return s;
}

}  // namespace

debug_output_capture::debug_output_capture() {
    sink& s = the_sink();
    std::lock_guard lock(s.mutex);
    id_ = s.next_id++;
    // Inserts an empty text, so this capture sees only reports written from now on.
    s.captures[id_];
}

debug_output_capture::~debug_output_capture() {
    sink& s = the_sink();
    std::lock_guard lock(s.mutex);
    s.captures.erase(id_);
}

std::string debug_output_capture::text() const {
    sink& s = the_sink();
    std::lock_guard lock(s.mutex);
    // Returns a copy taken under the lock.
    return s.captures[id_];
}

void debug_output_capture::clear() {
    sink& s = the_sink();
    std::lock_guard lock(s.mutex);
    s.captures[id_].clear();
}

namespace detail {

void capture_debug_output(const char* text) {
    sink& s = the_sink();
    std::lock_guard lock(s.mutex);
    // Every live capture receives the same text, which is how nested captures each see only their
    // own span.
    for (auto& [id, captured] : s.captures) captured += text;
}

}  // namespace detail
}  // namespace zt1::win32
