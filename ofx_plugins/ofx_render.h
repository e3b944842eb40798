#pragma once
// The render action: the instance's component maps every pixel of the render
// window from the source image to the output image.
#include <memory>

#include "framework/icomponent_v1.h"
#include "ofx_plugins/ofx_image_view.h"
#include "platform/ofx/ofx_image_effect.h"

namespace zt1 {

// An image could not be fetched or the render window is empty.
class NoImageEx {};

// Throws NoImageEx for an empty window, before anything else.
void ofx_process_image(const ofx_image_view& source, const ofx_image_view& output,
                       const std::shared_ptr<icomponent_v1>& component, OfxRectI window);

}  // namespace zt1
