/*
 * Sends each OutputDebugStringA report to every live test capture, and also to standard error when
 * LUMIVEX_DEBUG_OUTPUT asks for it.
 */
#include "platform/win32/debug_output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win32/test_switch_seams.h"

namespace {

bool to_stderr() {
    // The variable is read on every report, so setting it while the program runs takes effect at
    // once.
    const char* value = std::getenv("LUMIVEX_DEBUG_OUTPUT");
    return value != nullptr && (std::strcmp(value, "stderr") == 0 || std::strcmp(value, "1") == 0);
}

}  // namespace

void OutputDebugStringA(const char* text) {
    if (text == nullptr) return;
    zt1::win32::detail::capture_debug_output(text);
    if (to_stderr()) std::fputs(text, stderr);
}
