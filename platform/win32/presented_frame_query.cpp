// Reading back what a window last showed: only tests ask.
#include <mutex>

#include "platform/win32/window_present.h"
#include "platform/win32/window_table.h"

namespace zt1::win32 {

presented_frame last_presented_frame(HWND window) {
    table::state& s = table::the_state();
    std::lock_guard lock(s.mutex);
    const table::window_record* w = table::find(s, window);
    return w != nullptr ? w->frame : presented_frame{};
}

}  // namespace zt1::win32
