#include "ofx_plugins/ofx_debug_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zt1 {

// The debugger output: silent unless LUMIVEX_DEBUG_OUTPUT asks for standard error.
void ofx_write_debug_text(const std::string& text)
{
    const char* sink = std::getenv("LUMIVEX_DEBUG_OUTPUT");
    if (sink != nullptr && (std::strcmp(sink, "stderr") == 0 || std::strcmp(sink, "1") == 0))
        std::fputs(text.c_str(), stderr);
}

}  // namespace zt1
