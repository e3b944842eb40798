// Window classes and icons.
#include "platform/win32/window_api.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/win32/module_resources.h"
#include "platform/win32/win_error.h"
#include "platform/win32/window_table.h"

using namespace zt1::win32::table;

// ---- classes ---------------------------------------------------------------

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpszClassName[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    // A second registration of the same name and instance fails instead of replacing the existing
    // record.
    if (find_class(s, wc->lpszClassName, wc->hInstance, false) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    // Records are held through unique_ptr, so a class_record keeps its address when the vector
    // grows, and window records can point at it.
    auto c = std::make_unique<class_record>();
    c->name = wc->lpszClassName;
    c->instance = wc->hInstance;
    c->style = wc->style;
    c->procedure = wc->lpfnWndProc;
    c->icon = wc->hIcon;
    s.classes.push_back(std::move(c));
    // The atom is 0xC000 plus the new count of classes: the first class registered gets 0xC001,
    // the third 0xC003.
    return static_cast<ATOM>(0xC000 + s.classes.size());
}

BOOL UnregisterClassA(const char* class_name, HINSTANCE instance) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    class_record* c = find_class(s, class_name, instance, false);
    if (c == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // windows counts the windows still made from this class; removing the record now would leave
    // their class pointers dangling.
    if (c->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    // Erasing by pointer identity destroys exactly this record through its unique_ptr.
    s.classes.erase(std::remove_if(s.classes.begin(), s.classes.end(), [&](auto& p) { return p.get() == c; }),
                    s.classes.end());
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE instance, const char* class_name, WNDCLASSA* out) {
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    class_record* c = find_class(s, class_name, instance, true);
    if (c == nullptr || out == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *out = WNDCLASSA{};
    out->style = c->style;
    out->lpfnWndProc = c->procedure;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    // The name points into the record's own string, so it is only usable while the class stays
    // registered.
    out->lpszClassName = c->name.c_str();
    return TRUE;
}

HICON LoadIconA(HINSTANCE instance, const char* name) {
    // Only a group icon resource found in the module yields a handle; otherwise null is returned
    // and no state changes.
    HRSRC found = FindResourceA(instance, name, RT_GROUP_ICON);
    if (found == nullptr) return nullptr;
    state& s = the_state();
    std::lock_guard lock(s.mutex);
    // Handles are counter values, not addresses; each call gets a fresh one, even for a name
    // loaded before, and icons maps it back to that name.
    auto icon = reinterpret_cast<HICON>(s.next_icon++);
    s.icons[icon] = name;
    return icon;
}
