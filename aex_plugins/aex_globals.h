#pragma once
// The adapter's process-wide state, one set per loaded module. Host name and
// version live in aex_host_identity, the instances in aex_component_registry.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/aesdk/aegp_suites.h"
#include "platform/win32/window_handle.h"

namespace zt1 {

// 1 After Effects, 2 Premiere Pro, -1 before global set-up or elsewhere.
extern std::atomic<std::int32_t> aex_host_kind;

// Held by render for its whole run, by frame set-up while it pushes values
// and rebuilds the table, by the parameter-change command while it pushes the
// host's value and reads the state for Premiere's hash, by re-set-up while it
// loads a stored state. Always taken before the registry's own mutex, never
// after it. The editor's edits do not take it: each value is whole on its own
// (iparameter_v1), and the dialog's preview pass takes it for its rebuild.
extern std::mutex aex_component_mutex;

// The 18 x 18 x 18 working-space colours and the same converted to the
// view's colour space (After Effects only; null elsewhere).
extern AEGP_WorldH aex_color_grid;
extern AEGP_WorldH aex_display_color_grid;

// The host's main window as last reported.
extern std::atomic<HWND> aex_main_window;

}  // namespace zt1
