#pragma once
// PNG files to and from float RGBA, through cairo. Components are stored as 8
// bits: opaque pictures round-trip exactly for values k / 255; cairo keeps
// pixels premultiplied, so the colour of translucent pixels keeps only the
// precision its alpha leaves. Values outside [0, 1] are clamped, NaN is 0.
#include <filesystem>
#include <stdexcept>

#include "tools/image_io/rgba_image.h"

namespace zt1::tools {

class png_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws png_error when the file is missing, is not a PNG cairo can read, or
// its header gives a size past png_size_fits (png_header.h), before any of
// its pixels are read.
rgba_image load_png(const std::filesystem::path& path);
// Throws png_error for an empty picture or a file that cannot be written.
void save_png(const std::filesystem::path& path, const rgba_image& image);

}  // namespace zt1::tools
