#pragma once
// The debugger output: one sink for OutputDebugString reports. Silent by
// default; LUMIVEX_DEBUG_OUTPUT=stderr (or 1) copies them to standard error,
// and in a test program a capture collects them (debug_output_test_switches.cpp).
#include <string>

#include "platform/win32/win_types.h"

void OutputDebugStringA(const char* text);

namespace zt1::win32 {

// Collects every report written while it lives (captures may nest; each sees
// the text written during its own life).
class debug_output_capture {
public:
    debug_output_capture();
    ~debug_output_capture();
    debug_output_capture(const debug_output_capture&) = delete;
    debug_output_capture& operator=(const debug_output_capture&) = delete;

    std::string text() const;
    void clear();

private:
    std::size_t id_;
};

}  // namespace zt1::win32
