#pragma once
// The host object each component of the After Effects adapter receives: who
// runs the effect, the view's colour services while a dialog is open, and
// the queue of parameters changed inside the component that wait to be
// written to the host.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/chost_v1.h"
#include "framework/parameter_change_tracker.h"

namespace zt1 {

class aex_call_context;

class aex_host_interface : public chost_v1 {
public:
    explicit aex_host_interface(std::weak_ptr<icomponent_v1> component);
    ~aex_host_interface() override;

    std::int32_t get_host_kind() override;
    std::string get_vendor() override;
    std::string get_name() override;
    version_info get_version() override;
    std::int32_t get_language() override;
    bool get_parent_window(HWND& out) override;
    bool has_display_transform() override;
    bool display_to_working_color(argb_color& colour) override;
    bool convert_to_display(image& picture) override;
    void post_event(host_event event) override;

    // The smallest queued component parameter index, removed; -1 when none.
    virtual std::int32_t pop_changed_parameter();
    // Null clears it.
    virtual void set_call_context(aex_call_context* context);

    // One bit per component parameter, true when enabled.
    std::vector<bool> enabled_bits() const { return changes.enabled_bits(); }

private:
    parameter_change_tracker changes;
    aex_call_context* context = nullptr;
};

}  // namespace zt1
