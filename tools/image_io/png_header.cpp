/*
 * Gets a PNG's width and height by reading the raw signature and IHDR bytes, without decoding, and
 * checks that size against the side and frame-byte limits. load_png runs both before cairo
 * allocates any pixel memory.
 */
#include "tools/image_io/png_header.h"

#include <cstring>

#include "tools/image_io/png_file.h"

namespace zt1::tools {
namespace {

std::uint32_t big_endian(const unsigned char* p)
{
    // PNG stores its integers most significant byte first.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

png_size read_png_size(std::FILE* file, const std::filesystem::path& path)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk's length (13), type, width and height.
    unsigned char head[24];
    // The 24 bytes are 8 of signature, 4 of chunk length, 4 of chunk type, 4 of width and 4 of
    // height. A shorter file fails here too.
    if (std::fread(head, 1, sizeof head, file) != sizeof head || std::memcmp(head, signature, 8) != 0)
        throw png_error("cannot read PNG " + path.string() + ": not a PNG file");
    const png_size size{big_endian(head + 16), big_endian(head + 20)};
    // Each side is 1 to 2^31 - 1 in the PNG format itself.
    if (big_endian(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0 || size.width == 0 || size.height == 0 ||
        size.width > 0x7fffffffu || size.height > 0x7fffffffu)
        throw png_error("cannot read PNG " + path.string() + ": its header is malformed");
    return size;
}

bool png_size_fits(png_size size)
{
    if (size.width == 0 || size.height == 0 || size.width > png_max_side || size.height > png_max_side) return false;
    // The product is taken in 64 bits so it cannot wrap. 16384 x 8192 x 16 is exactly 2^31 and
    // fits; 16384 x 16384 x 16 is 2^32 and does not.
    return std::uint64_t{size.width} * size.height * 16 <= png_max_frame_bytes;
}

}  // namespace zt1::tools
