#pragma once
#include <memory>
#include <string>

#include "framework/view_size.h"
#include "framework/window.h"
#include "platform/win32/window_handle.h"

namespace zt1 {

// The module's registration of the editor's native window class, under a
// name that includes the module handle so that plug-ins loaded into one
// process never share a class.
class window_class {
public:
    // icon_name without extension ("zt_icon"); empty: no icon.
    explicit window_class(std::string icon_name);
    ~window_class();
    window_class(const window_class&) = delete;
    window_class& operator=(const window_class&) = delete;

    // A visible popup window owned by parent whose client area is exactly
    // size, centred on the parent's monitor (or the primary screen). Never
    // empty; on failure the record's handles are null.
    std::shared_ptr<window> create_window(view_size size, std::string title, HWND parent);

    // "zt_window" and module_instance as 16 upper-case hexadecimal digits.
    static const std::string& get_class_name();
};

// The single window_class, made on the first call (thread-safe) with that
// call's icon name; later calls ignore theirs.
window_class* get_window_class(std::string icon_name);

}  // namespace zt1
