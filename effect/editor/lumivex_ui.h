#pragma once
// The effect's editor view. For now it carries only what the component uses:
// the preview hand-over and the update requests that other threads post;
// the controls come with the editor itself.

#include <atomic>
#include <memory>

#include "framework/cview_v1.h"

namespace zt1 {

class image;

class lumivex_ui : public cview_v1 {
public:
    static constexpr int update_theme = 1;
    static constexpr int update_theme_list = 3;

    explicit lumivex_ui(std::weak_ptr<icomponent_v1> component);

    // Called on the editor's thread for every rendered frame while open.
    virtual void set_preview_image(const image& frame_image);

    // Any thread: 1 asks for the current theme to be shown again, 3 for the
    // theme list to be rebuilt; acted on in idle. Other kinds: false.
    bool request_update(int kind);

    // The pending requests, cleared as they are taken.
    bool take_display_update() { return update_display_pending.exchange(false); }
    bool take_list_update() { return update_list_pending.exchange(false); }

protected:
    std::atomic<bool> update_display_pending{false};
    std::atomic<bool> update_list_pending{false};
};

}  // namespace zt1
