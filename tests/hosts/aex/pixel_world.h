#pragma once
// Pixels the fake host owns: layers, outputs, worlds made on request. Rows
// are padded past their pixels so that an effect which assumes rows of
// exactly width x pixel size reads the wrong pixels.
#include <cstdint>
#include <vector>

#include "platform/aesdk/pf_effect_world.h"
#include "platform/aesdk/pf_pixel.h"

namespace zt1::fake_aex {

enum class pixel_depth { bits8, bits16, float32 };

inline constexpr int row_padding_bytes = 16;

int pixel_size(pixel_depth d);

class pixel_world {
public:
    pixel_world() = default;
    pixel_world(int width, int height, pixel_depth depth);

    int width() const { return width_; }
    int height() const { return height_; }
    pixel_depth depth() const { return depth_; }
    int rowbytes() const { return rowbytes_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    void* data() { return bytes_.data(); }
    const void* data() const { return bytes_.data(); }

    PF_Pixel& at8(int x, int y);
    PF_Pixel16& at16(int x, int y);
    PF_PixelFloat& atf(int x, int y);
    const PF_Pixel& at8(int x, int y) const { return const_cast<pixel_world*>(this)->at8(x, y); }
    const PF_Pixel16& at16(int x, int y) const { return const_cast<pixel_world*>(this)->at16(x, y); }
    const PF_PixelFloat& atf(int x, int y) const { return const_cast<pixel_world*>(this)->atf(x, y); }

    // The world as the effect sees it; points into this object's pixels.
    PF_EffectWorld describe();

    // Fills every pixel with f(x, y) (of the world's own pixel type).
    template <class F>
    void fill8(F f)
    {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) at8(x, y) = f(x, y);
    }
    template <class F>
    void fill16(F f)
    {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) at16(x, y) = f(x, y);
    }

    friend bool operator==(const pixel_world& a, const pixel_world& b);

private:
    int width_ = 0;
    int height_ = 0;
    pixel_depth depth_ = pixel_depth::bits8;
    int rowbytes_ = 0;
    std::vector<std::uint8_t> bytes_;
};

// A pixel of another depth read as 8 or 16 bits, as a host converts layers.
PF_Pixel16 to_pixel16(const PF_Pixel& p);
PF_Pixel to_pixel8(const PF_Pixel16& p);

}  // namespace zt1::fake_aex
