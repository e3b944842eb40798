// The answers of a shipped module: no test sets a switch in it.
#include "platform/win32/test_switch_seams.h"

namespace zt1::win32::detail {

bool faked_monitors(std::vector<fake_monitor>&) { return false; }
bool faked_dpi(int&, int&) { return false; }
bool dpi_aware() { return true; }

bool thread_locale_override(LCID&) { return false; }

message_box_presenter scripted_message_box_presenter() { return {}; }

bool take_registry_failure(DWORD&) { return false; }

bool record_shell_open(const std::string&) { return false; }

void capture_debug_output(const char*) {}

const lumivex_resource_table* registered_module_resources(HMODULE) { return nullptr; }

}  // namespace zt1::win32::detail
