#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "framework/icomponent_v1.h"
#include "framework/ihost_v1.h"

namespace zt1 {

// The framework's default host. Every event posted here updates the two flags
// and is then handed to the component's handle_event on the posting thread.
// Adapters that override post_event or request_refresh call these at the end.
class chost_v1 : public ihost_v1 {
public:
    explicit chost_v1(std::weak_ptr<icomponent_v1> component);

    bool query_interface(std::string name, void** out) override;
    std::int32_t get_host_kind() override;
    std::string get_vendor() override;
    std::string get_name() override;
    version_info get_version() override;
    std::int32_t get_language() override;
    bool get_parent_window(HWND& out) override;
    host_fixed_record get_fixed_record() override;
    bool has_display_transform() override;
    bool display_to_working_color(argb_color& colour) override;
    bool convert_to_display(image& picture) override;
    bool request_refresh() override;
    void post_event(host_event event) override;
    bool has_pending_changes() override;
    bool has_unknown_parameters() override;

protected:
    std::weak_ptr<icomponent_v1> component;
    // Set by edits on the editor's thread and by the host's threads, cleared by the render thread.
    std::atomic<bool> pending_changes{false};
    bool unknown_parameters = false;
};

}  // namespace zt1
