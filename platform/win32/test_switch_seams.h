#pragma once
// What the layer asks of the switches that only tests set. A shipped module
// links no_test_switches.cpp, whose answers are the plain behaviour: no fake,
// no override, no failure. A test program links the switchable answers
// (*_test_switches.cpp, lumivex_win32_test_switches) ahead of the layer's
// archive, so the plain ones are not taken in; both in one link would be a
// duplicate definition.
#include <string>
#include <vector>

#include "platform/win32/message_box.h"
#include "platform/win32/module_resources.h"
#include "platform/win32/screens.h"
#include "platform/win32/win_types.h"

namespace zt1::win32::detail {

// True with the monitors that replace the real ones.
bool faked_monitors(std::vector<fake_monitor>& monitors);
// True with the DPI that replaces the screen's.
bool faked_dpi(int& x, int& y);
bool dpi_aware();

// True with the calling thread's locale in place of the environment's.
bool thread_locale_override(LCID& locale);

// The presenter that answers message boxes in place of the drawer; empty
// when none.
message_box_presenter scripted_message_box_presenter();

// True with the error a changing registry call fails with, instead of saving.
bool take_registry_failure(DWORD& error);

// True when the address was recorded in place of starting xdg-open.
bool record_shell_open(const std::string& url);

// Hands a debugger report to the captures that live.
void capture_debug_output(const char* text);

// The table a test registered for a module other than this one; null when none.
const lumivex_resource_table* registered_module_resources(HMODULE module);

}  // namespace zt1::win32::detail
