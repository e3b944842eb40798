#pragma once
// The effect's editor view. For now it carries only what the component uses:
// the open state, the preview hand-over and the update requests that other
// threads post; the controls come with the editor itself.

#include <atomic>
#include <memory>
#include <string>

#include "framework/icomponent_v1.h"
#include "framework/iview_v1.h"

namespace zt1 {

class image;

class lumivex_ui : public iview_v1 {
public:
    static constexpr int update_theme = 1;
    static constexpr int update_theme_list = 3;

    explicit lumivex_ui(std::weak_ptr<icomponent_v1> component);

    bool query_interface(std::string name, void** out) override;
    view_size get_preferred_size() override;
    bool open(std::shared_ptr<window> window) override;
    void close() override;
    bool is_open() override;
    bool is_editing() override;
    bool idle() override;
    void build_content() override;
    void update_parameter(std::shared_ptr<iparameter_v1> parameter, bool from_host) override;

    // Called on the editor's thread for every rendered frame while open.
    virtual void set_preview_image(const image& frame_image);

    // Any thread: 1 asks for the current theme to be shown again, 3 for the
    // theme list to be rebuilt; acted on in idle. Other kinds: false.
    bool request_update(int kind);

    // The pending requests, cleared as they are taken.
    bool take_display_update() { return update_display_pending.exchange(false); }
    bool take_list_update() { return update_list_pending.exchange(false); }

protected:
    std::weak_ptr<icomponent_v1> component;
    std::shared_ptr<window> frame_window;
    std::atomic<bool> update_display_pending{false};
    std::atomic<bool> update_list_pending{false};
};

}  // namespace zt1
