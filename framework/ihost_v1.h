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

class ihost_v1 : public iobject {
public:
    ~ihost_v1() override = default;
    bool query_interface(std::string name, void** out) override = 0;
    virtual std::int32_t get_host_kind() = 0;
    virtual std::string get_vendor() = 0;
    virtual std::string get_name() = 0;
    virtual version_info get_version() = 0;
    virtual std::int32_t get_language() = 0;
    virtual bool get_parent_window(HWND& out) = 0;
    virtual host_fixed_record get_fixed_record() = 0;
    virtual bool has_display_transform() = 0;
    virtual bool display_to_working_color(argb_color& colour) = 0;
    virtual bool convert_to_display(image& picture) = 0;
    virtual bool request_refresh() = 0;
    virtual void post_event(host_event event) = 0;
    virtual bool has_pending_changes() = 0;
    virtual bool has_unknown_parameters() = 0;
};

}  // namespace zt1
