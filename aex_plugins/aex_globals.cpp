/*
 * Defines the module's shared state: the host kind starts unknown, and both grid worlds and the
 * main window start null.
 */
#include "aex_plugins/aex_globals.h"

#include "framework/host_kind.h"

namespace zt1 {

std::atomic<std::int32_t> aex_host_kind{host_kind_unknown};
std::mutex aex_component_mutex;
AEGP_WorldH aex_color_grid = nullptr;
AEGP_WorldH aex_display_color_grid = nullptr;
std::atomic<HWND> aex_main_window{nullptr};

}  // namespace zt1
