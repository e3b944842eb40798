#pragma once
// Every debug text of the OpenFX build: formatted with {fmt} and written
// unchanged, without a line end, to the debugger output.
#include <fmt/format.h>

#include <string>
#include <utility>

namespace zt1 {

void ofx_write_debug_text(const std::string& text);

template <class... Args>
void ofx_debug_line(fmt::format_string<Args...> format, Args&&... args)
{
    ofx_write_debug_text(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace zt1
