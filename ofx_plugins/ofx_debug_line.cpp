/*
 * Writes the given debug text unchanged to the debugger output.
 */
#include "ofx_plugins/ofx_debug_line.h"

#include "platform/win32/debug_output.h"

namespace zt1 {

void ofx_write_debug_text(const std::string& text) { OutputDebugStringA(text.c_str()); }

}  // namespace zt1
