#pragma once
// The picture the gallery's preview shows: a small evening landscape drawn
// with cairo, as the argb_float frame the adapters hand to the editor.
#include <cstddef>
#include <memory>

#include "framework/image.h"

namespace zt1::tools {

std::unique_ptr<image> make_gallery_picture(std::size_t width, std::size_t height);

}  // namespace zt1::tools
