#include "platform/win32/debug_output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

struct sink {
    std::mutex mutex;
    std::map<std::size_t, std::string> captures;
    std::size_t next_id = 1;
};

sink& the_sink() {
    static sink s;
    return s;
}

bool to_stderr() {
    const char* value = std::getenv("LUMIVEX_DEBUG_OUTPUT");
    return value != nullptr && (std::strcmp(value, "stderr") == 0 || std::strcmp(value, "1") == 0);
}

}  // namespace

void OutputDebugStringA(const char* text) {
    if (text == nullptr) return;
    sink& s = the_sink();
    {
        std::lock_guard lock(s.mutex);
        for (auto& [id, captured] : s.captures) captured += text;
    }
    if (to_stderr()) std::fputs(text, stderr);
}

namespace zt1::win32 {

debug_output_capture::debug_output_capture() {
    sink& s = the_sink();
    std::lock_guard lock(s.mutex);
    id_ = s.next_id++;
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
    return s.captures[id_];
}

void debug_output_capture::clear() {
    sink& s = the_sink();
    std::lock_guard lock(s.mutex);
    s.captures[id_].clear();
}

}  // namespace zt1::win32
