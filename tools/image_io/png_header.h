#pragma once
// The size a PNG file gives in its header, read before any pixel memory is
// taken, and the largest picture the tools read: 16384 pixels on a side and
// 2 GiB (2^31 bytes) for the float RGBA frame, 16 bytes a pixel.
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace zt1::tools {

struct png_size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

inline constexpr std::uint32_t png_max_side = 16384;
inline constexpr std::uint64_t png_max_frame_bytes = std::uint64_t{1} << 31;

// Reads the signature and the IHDR chunk from the start of `file` (the
// position is left after them). Throws png_error naming `path` when they are
// missing or malformed.
png_size read_png_size(std::FILE* file, const std::filesystem::path& path);

// True when a float RGBA frame of that size stays within both limits.
bool png_size_fits(png_size size);

}  // namespace zt1::tools
