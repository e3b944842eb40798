#include "framework/modal_editor_window.h"

#include "framework/window_class.h"
#include "platform/win32/window_api.h"
#include "platform/win32/window_present.h"

namespace zt1 {

std::shared_ptr<window> create_modal_editor_window(view_size size, const std::string& title, HWND parent)
{
    if (!win32::has_display()) return nullptr;
    auto made = get_window_class("zt_icon")->create_window(size, title, parent);
    if (!made || !made->is_open()) return nullptr;
    return made;
}

void wait_for_window_events(std::uint32_t milliseconds)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
}

}  // namespace zt1
