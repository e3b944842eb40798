#pragma once
// The pieces of the options dialog that do not need the host: the preview
// pass over two images and the lookup of the host's main window.
#include <memory>

#include "framework/icomponent_v1.h"
#include "framework/image.h"
#include "platform/aesdk/pf_in_data.h"
#include "platform/win32/window_handle.h"

namespace zt1 {

// One preview pass when the component's host has pending changes: render
// set-up, every pixel, render with both images, set-down. Under the
// component mutex, since renders of other threads share the component. The
// pixel loop runs only when both images have buffers of the same size.
void aex_render_preview(PF_InData* in_data, const std::shared_ptr<icomponent_v1>& component,
                        const std::shared_ptr<image>& source, const std::shared_ptr<image>& output);

// The host's main window (kept in aex_main_window when the host says nothing).
HWND aex_get_main_window(PF_InData* in_data);

// An image that describes a world's pixels without owning them.
void aex_describe_world(image& out, const PF_EffectWorld& world, image_format format);

}  // namespace zt1
