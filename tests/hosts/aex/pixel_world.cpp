/*
 * Allocates and addresses the fake host's pixel buffers. Each world is one byte vector of height
 * rows, and each row is width pixels plus row_padding_bytes, so pixel access and describe() both
 * step rows by rowbytes_. Equality compares only the pixel part of each row. The conversion
 * helpers map 8-bit channels onto the 0 to 32768 range of 16-bit pixels and back, rounding to
 * nearest.
 */
#include "tests/hosts/aex/pixel_world.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/aesdk/ae_constants.h"

namespace zt1::fake_aex {

// Four channels of 1, 2 or 4 bytes each.
int pixel_size(pixel_depth d)
{
    switch (d) {
    case pixel_depth::bits8: return 4;
    case pixel_depth::bits16: return 8;
    case pixel_depth::float32: return 16;
    }
    return 4;
}

pixel_world::pixel_world(int width, int height, pixel_depth depth) : width_(width), height_(height), depth_(depth)
{
    if (width < 0 || height < 0) throw std::invalid_argument("negative world size");
    // For example, a 7-pixel 8-bit row takes 7*4+16 = 44 bytes. A zero width still gives 16 bytes
    // per row.
    rowbytes_ = width * pixel_size(depth) + row_padding_bytes;
    bytes_.assign(std::size_t(rowbytes_) * std::size_t(height), 0);
}

PF_Pixel& pixel_world::at8(int x, int y)
{
    if (depth_ != pixel_depth::bits8) throw std::logic_error("not an 8-bit world");
    // Rows start rowbytes_ apart, so the padding is skipped when moving down.
    return reinterpret_cast<PF_Pixel*>(bytes_.data() + std::size_t(y) * rowbytes_)[x];
}

PF_Pixel16& pixel_world::at16(int x, int y)
{
    if (depth_ != pixel_depth::bits16) throw std::logic_error("not a 16-bit world");
    return reinterpret_cast<PF_Pixel16*>(bytes_.data() + std::size_t(y) * rowbytes_)[x];
}

PF_PixelFloat& pixel_world::atf(int x, int y)
{
    if (depth_ != pixel_depth::float32) throw std::logic_error("not a float world");
    return reinterpret_cast<PF_PixelFloat*>(bytes_.data() + std::size_t(y) * rowbytes_)[x];
}

PF_EffectWorld pixel_world::describe()
{
    PF_EffectWorld w{};
    w.world_flags = PF_WorldFlag_WRITEABLE | (depth_ == pixel_depth::bits16 ? PF_WorldFlag_DEEP : 0);
    // An empty buffer, as with zero height, is described with null data rather than a dangling
    // pointer.
    w.data = bytes_.empty() ? nullptr : bytes_.data();
    w.rowbytes = rowbytes_;
    w.width = width_;
    w.height = height_;
    w.extent_hint = {0, 0, width_, height_};
    w.pix_aspect_ratio_num = 1;
    w.pix_aspect_ratio_den = 1;
    return w;
}

bool operator==(const pixel_world& a, const pixel_world& b)
{
    if (a.width_ != b.width_ || a.height_ != b.height_ || a.depth_ != b.depth_) return false;
    // Only width * pixel size bytes per row are compared, so padding contents and differing
    // rowbytes never affect equality.
    const std::size_t row = std::size_t(a.width_) * pixel_size(a.depth_);
    for (int y = 0; y < a.height_; ++y)
        if (std::memcmp(a.bytes_.data() + std::size_t(y) * a.rowbytes_, b.bytes_.data() + std::size_t(y) * b.rowbytes_,
                        row) != 0)
            return false;
    return true;
}

PF_Pixel16 to_pixel16(const PF_Pixel& p)
{
    // For example, 128 gives (128*32768+127)/255 = 16448, 1 gives 129, and 255 gives exactly
    // 32768.
    auto c = [](A_u_char v) { return A_u_short((v * 32768u + 127u) / 255u); };
    return {c(p.alpha), c(p.red), c(p.green), c(p.blue)};
}

PF_Pixel to_pixel8(const PF_Pixel16& p)
{
    auto c = [](A_u_short v) {
        // Values above 32768 are clamped first. Adding half of 32768 rounds to nearest, so 16448
        // gives (16448*255+16384)/32768 = 128, recovering the 8-bit value.
        const unsigned n = (std::min<unsigned>(v, 32768u) * 255u + 16384u) / 32768u;
        return A_u_char(n);
    };
    return {c(p.alpha), c(p.red), c(p.green), c(p.blue)};
}

}  // namespace zt1::fake_aex
