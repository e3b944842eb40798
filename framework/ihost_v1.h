#pragma once
#include <cstdint>
#include <string>

#include "framework/argb_color.h"
#include "framework/host_event.h"
#include "framework/host_kind.h"
#include "framework/iobject.h"
#include "framework/version_info.h"
#include "platform/win32/window_handle.h"

namespace zt1 {

class image;

// What a component knows of its host, one object per component, made by the
// adapter and kept by the component from attach_host to detach_host. Callers
// are the component, its parameters, the editor and the adapter. chost_v1
// takes no lock: its pending-changes flag is atomic, everything else is
// read-only after construction or belongs to one thread as said below.
// Nothing here throws by design.
class ihost_v1 : public iobject {
public:
    ~ihost_v1() override = default;
    bool query_interface(std::string name, void** out) override = 0;
    // Any thread: constants of the host that loaded the plug-in.
    virtual std::int32_t get_host_kind() = 0;
    virtual std::string get_vendor() = 0;
    virtual std::string get_name() = 0;
    virtual version_info get_version() = 0;
    // Any thread: 0 English, 1 German; the adapters read the calling thread's locale.
    virtual std::int32_t get_language() = 0;
    // Editor's thread, before its window opens: the host's window to sit
    // over; false leaves out untouched.
    virtual bool get_parent_window(HWND& out) = 0;
    // Nothing calls it.
    virtual host_fixed_record get_fixed_record() = 0;
    // Editor's thread (the preview), inside the adapter's call that opened
    // it; false when the host shows colours as they are.
    virtual bool has_display_transform() = 0;
    // Nothing in the tree calls it; in place, false leaves the colour as it was.
    virtual bool display_to_working_color(argb_color& colour) = 0;
    // Editor's thread (the preview): in place; false leaves the image as it was.
    virtual bool convert_to_display(image& picture) = 0;
    // Any thread: posts event_refresh through post_event; true.
    virtual bool request_refresh() = 0;
    // The posting thread, synchronously: updates the flags, then calls the
    // component's handle_event; dropped when the component is gone.
    // Overrides do their own work first and call the base last.
    virtual void post_event(host_event event) = 0;
    // Any thread (the adapters' modal loops poll it); reading leaves it set.
    virtual bool has_pending_changes() = 0;
    // The thread that loads states, after set_state; a plain flag.
    virtual bool has_unknown_parameters() = 0;
};

}  // namespace zt1
