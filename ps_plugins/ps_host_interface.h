#pragma once
// The Photoshop build's host object: the ihost_v1 answers, and the filter's
// pixel work (channels in through the channel ports, every pixel mapped by the
// component and blended with the selection, channels out).
#include <cstdint>
#include <memory>
#include <string>

#include "framework/chost_v1.h"
#include "framework/image.h"

namespace zt1 {

struct ps_call_context;

// Owned, zeroed, tightly packed; data stays null when it cannot be allocated.
std::shared_ptr<image> ps_make_image(std::size_t width, std::size_t height, image_format format);

class ps_host_interface : public chost_v1 {
public:
    explicit ps_host_interface(std::weak_ptr<icomponent_v1> component);
    ~ps_host_interface() override;

    bool query_interface(std::string name, void** out) override;
    std::int32_t get_host_kind() override;
    std::string get_vendor() override;
    std::string get_name() override;
    version_info get_version() override;
    std::int32_t get_language() override;
    bool get_parent_window(HWND& out) override;
    bool has_display_transform() override;
    bool display_to_working_color(argb_color& colour) override;
    bool convert_to_display(image& picture) override;
    bool request_refresh() override;
    void post_event(host_event event) override;

    // Reads the target channels and the selection into source and mask
    // (preview: longer side at most 1400). False when nothing usable was read;
    // host failures also set the context's result.
    virtual bool acquire_images(ps_call_context& context, bool preview);
    // Writes the result into the target channels.
    virtual bool write_result(ps_call_context& context);
    // Maps source to result when a render is pending.
    virtual void render(ps_call_context& context, bool preview);
    // The editor was reset: returned once, then cleared.
    virtual bool take_cancel_request();

private:
    bool view_is_open();

    std::shared_ptr<image> source;
    std::shared_ptr<image> result;
    std::shared_ptr<image> mask;
    // Monitor colours of the 18 x 18 x 18 grid colours, {0, r, g, b} each.
    float colour_table[18 * 18 * 18][4] = {};
    std::uint16_t colour_space = 0;
    std::int32_t pending_renders = 0;
    bool cancel = false;
};

}  // namespace zt1
