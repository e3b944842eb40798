#pragma once
// The host object of every component of the OpenFX build. It remembers which
// parameters the component changed (editor, undo, reset) until the adapter
// writes them to the host's parameters.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/chost_v1.h"
#include "framework/parameter_change_tracker.h"

namespace zt1 {

class ofx_host_interface : public chost_v1 {
public:
    explicit ofx_host_interface(std::weak_ptr<icomponent_v1> component);
    ~ofx_host_interface() override;

    std::int32_t get_host_kind() override;
    std::string get_vendor() override;
    std::string get_name() override;
    version_info get_version() override;
    std::int32_t get_language() override;
    bool get_parent_window(HWND& out) override;
    void post_event(host_event event) override;

    // The smallest queued parameter index, removed from the queue; -1 when empty.
    virtual std::int32_t pop_changed_parameter();

private:
    std::int32_t host_kind;
    version_info host_version;
    std::string host_name;
    parameter_change_tracker changes;
};

}  // namespace zt1
