#pragma once
// The dialogs without an X server: nobody could see or close an editor, so
// none opens; each says why on its debug output and the host call goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace zt1::dialog_test {

// The plug-in's debug lines on stderr while `call` runs.
template <class Call>
std::string debug_lines_of(Call&& call)
{
    ::setenv("LUMIVEX_DEBUG_OUTPUT", "stderr", 1);
    ::testing::internal::CaptureStderr();
    call();
    const std::string lines = ::testing::internal::GetCapturedStderr();
    ::unsetenv("LUMIVEX_DEBUG_OUTPUT");
    return lines;
}

}  // namespace zt1::dialog_test
