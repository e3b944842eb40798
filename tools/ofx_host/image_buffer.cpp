/*
 * Lays out an image as one byte vector of a guard run, height rows of stride bytes, then a second
 * guard run, with guard and padding bytes set to guard_value and pixel bytes set to zero.
 * row_offset maps y to its row, flipping the order when the top row comes first, and pixel and
 * set_pixel both use it after a contains check. guards_intact rereads the guard and padding bytes
 * to show whether anything wrote past the pixels.
 */
#include "tools/ofx_host/image_buffer.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/ofx/ofx_image_effect.h"

namespace zt1::ofxhost {
namespace {

constexpr std::size_t guard_bytes = 64;
constexpr unsigned char guard_value = 0xA5;

}  // namespace

image_buffer::image_buffer(OfxRectI bounds, int bits, int padding, bool top_row_first)
    : bounds_(bounds), bits_(bits), top_row_first_(top_row_first)
{
    // Checked first because pixel_bytes() depends on it: 8 bits give 4 bytes a pixel, 16 give 8,
    // 32 give 16.
    if (bits != 8 && bits != 16 && bits != 32) throw std::invalid_argument("image depth must be 8, 16 or 32 bits");
    if (bounds.x2 < bounds.x1 || bounds.y2 < bounds.y1 || padding < 0)
        throw std::invalid_argument("image bounds or padding out of range");
    // Example: bounds x 0..3, y 0..2, 8 bits and padding 4 give packed 12, stride 16 and storage
    // 64 + 2 * 16 + 64 = 160 bytes.
    packed_ = static_cast<std::size_t>(width()) * static_cast<std::size_t>(pixel_bytes());
    stride_ = packed_ + static_cast<std::size_t>(padding);
    storage_.assign(2 * guard_bytes + stride_ * static_cast<std::size_t>(height()), guard_value);
    // Only the packed part of each row is zeroed, so the padding keeps guard_value for
    // guards_intact.
    for (int y = bounds_.y1; y < bounds_.y2; ++y) std::memset(storage_.data() + row_offset(y), 0, packed_);
}

const char* image_buffer::depth() const
{
    switch (bits_) {
    case 8: return kOfxBitDepthByte;
    case 16: return kOfxBitDepthShort;
    default: return kOfxBitDepthFloat;
    }
}

std::ptrdiff_t image_buffer::row_bytes() const
{
    auto stride = static_cast<std::ptrdiff_t>(stride_);
    // Negated when the top row comes first, because data() then points at the last row in memory
    // and row y + 1 lies one stride lower.
    return top_row_first_ ? -stride : stride;
}

std::size_t image_buffer::row_offset(int y) const
{
    auto row = static_cast<std::size_t>(y - bounds_.y1);
    // In the example above with the top row first, y = 0 becomes row 1 at 64 + 16 = 80, so data()
    // is offset 80 and a step of -16 reaches y = 1 at 64.
    if (top_row_first_) row = static_cast<std::size_t>(height()) - 1 - row;
    return guard_bytes + row * stride_;
}

void* image_buffer::data()
{
    // With no rows there is no pixel (x1, y1); point at the guard so the address stays inside the buffer.
    return height() > 0 ? storage_.data() + row_offset(bounds_.y1) : storage_.data();
}

bool image_buffer::contains(int x, int y) const
{
    return x >= bounds_.x1 && x < bounds_.x2 && y >= bounds_.y1 && y < bounds_.y2;
}

image_buffer::rgba image_buffer::pixel(int x, int y) const
{
    if (!contains(x, y)) throw std::out_of_range("pixel outside the image");
    const unsigned char* p = storage_.data() + row_offset(y) + static_cast<std::size_t>(x - bounds_.x1) * pixel_bytes();
    rgba v{};
    for (int c = 0; c < 4; ++c) {
        if (bits_ == 8) {
            v[c] = p[c];
        } else if (bits_ == 16) {
            std::uint16_t s;
            std::memcpy(&s, p + 2 * c, 2);
            v[c] = s;
        } else {
            float f;
            std::memcpy(&f, p + 4 * c, 4);
            v[c] = f;
        }
    }
    return v;
}

namespace {

// An integer component as its type can hold it: rounded toward zero and
// saturated (NaN as 0), where a plain conversion would be undefined.
template <class T>
T saturated(double v)
{
    constexpr double top = std::numeric_limits<T>::max();
    // Written as !(v > 0.0) so NaN, which fails every comparison, also gives 0; for 8 bits, 300
    // gives 255 and 2.7 gives 2.
    if (!(v > 0.0)) return 0;
    return v >= top ? static_cast<T>(top) : static_cast<T>(v);
}

// Infinities and NaN stay what they are; finite values beyond float's range
// (undefined as a plain conversion) become the largest float of their sign.
float as_float(double v)
{
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return static_cast<float>(std::copysign(double(FLT_MAX), v));
    return static_cast<float>(v);
}

}  // namespace

void image_buffer::set_pixel(int x, int y, const rgba& value)
{
    if (!contains(x, y)) throw std::out_of_range("pixel outside the image");
    unsigned char* p = storage_.data() + row_offset(y) + static_cast<std::size_t>(x - bounds_.x1) * pixel_bytes();
    for (int c = 0; c < 4; ++c) {
        if (bits_ == 8) {
            p[c] = saturated<unsigned char>(value[c]);
        } else if (bits_ == 16) {
            auto s = saturated<std::uint16_t>(value[c]);
            std::memcpy(p + 2 * c, &s, 2);
        } else {
            auto f = as_float(value[c]);
            std::memcpy(p + 4 * c, &f, 4);
        }
    }
}

void image_buffer::fill(const rgba& value)
{
    for (int y = bounds_.y1; y < bounds_.y2; ++y)
        for (int x = bounds_.x1; x < bounds_.x2; ++x) set_pixel(x, y, value);
}

bool image_buffer::guards_intact() const
{
    auto untouched = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i)
            if (storage_[i] != guard_value) return false;
        return true;
    };
    // The two outer guard runs first, then the padding after each row; with no padding each row
    // check covers zero bytes.
    if (!untouched(0, guard_bytes) || !untouched(storage_.size() - guard_bytes, guard_bytes)) return false;
    for (int y = bounds_.y1; y < bounds_.y2; ++y)
        if (!untouched(row_offset(y) + packed_, stride_ - packed_)) return false;
    return true;
}

}  // namespace zt1::ofxhost
