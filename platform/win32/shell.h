#pragma once
// Opening documents with the desktop's default handler. Only the "open" verb
// on http:// and https:// addresses is served: xdg-open is started with
// posix_spawnp and an argument vector (never through a shell).
#include <string>
#include <vector>

#include "platform/win32/win_types.h"

// Above 32 on success, as on Windows; 2 (file not found) for anything not
// served, 31 when xdg-open could not be started.
HINSTANCE ShellExecuteW(HWND window, const WCHAR* verb, const WCHAR* file, const WCHAR* parameters,
                        const WCHAR* directory, int show);

namespace zt1::win32::test {
// Test programs only (shell_test_switches.cpp). Record-only: served addresses are recorded instead of started.
void set_shell_record_only(bool record_only);
std::vector<std::string> recorded_shell_opens();
}  // namespace zt1::win32::test
