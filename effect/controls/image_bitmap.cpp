/*
 * Converts an image in any of several channel formats into an 8-bit-per-channel bitmap.
 * makeImageBitmap makes the bitmap and locks its pixels; convertImage picks, by source format, a
 * reader for the source channels and their byte step, and convertRows writes each pixel in the
 * bitmap's native channel order.
 */
#include "effect/controls/image_bitmap.h"

#include <cstdint>
#include <cstring>

#include "platform/vstgui/cbitmap_pixel_access.h"

namespace zt1 {

using namespace VSTGUI;

namespace {

// Whole part of a channel value scaled to bytes, within 0..255.
std::uint8_t clampedByte(float value)
{
    // NaN and values of zero or less become 0, and the cast then truncates, so 254.9 gives 254.
    if (!(value > 0.0f)) return 0;
    if (value >= 255.0f) return 255;
    return static_cast<std::uint8_t>(value);
}

std::uint8_t channelByte(std::uint8_t v) { return v; }
// Words of 0..65535: the high byte.
std::uint8_t channelByte16(std::uint16_t v) { return clampedByte(static_cast<float>(v) * (1.0f / 256.0f)); }
// Words of 0..32768 (larger ones are clamped).
std::uint8_t channelByte15(std::uint16_t v) { return clampedByte(static_cast<float>(v) * 255.0f / 32768.0f); }
// Float channels span 0 to 1, so 1.0 gives 255 and 0.5 gives 127.
std::uint8_t channelByteFloat(float v) { return clampedByte(v * 255.0f); }

struct Argb {
    std::uint8_t a, r, g, b;
};

// One source pixel: four channels of type T stored A, R, G, B or R, G, B, A.
template <class T, bool Rgba, std::uint8_t (*Convert)(T)>
Argb readPixel(const std::uint8_t* p)
{
    T c[4];
    // Copying through memcpy reads the channels without requiring the row bytes to be aligned for
    // T.
    std::memcpy(c, p, sizeof c);
    // RGBA sources store alpha last, so the channels are reordered into a, r, g, b.
    if constexpr (Rgba)
        return {Convert(c[3]), Convert(c[0]), Convert(c[1]), Convert(c[2])};
    else
        return {Convert(c[0]), Convert(c[1]), Convert(c[2]), Convert(c[3])};
}

using PixelFormat = IPlatformBitmapPixelAccess::PixelFormat;

template <Argb (*Read)(const std::uint8_t*), std::size_t Bytes>
void convertRows(const image& source, CBitmapPixelAccess& access)
{
    // The destination order is the same for every pixel and is read once.
    const PixelFormat order = access.getPixelFormat();
    for (std::size_t y = 0; y < source.height; ++y) {
        const std::uint8_t* in = source.row(y);
        // Each output row starts at its own stride from the locked address, which may be wider
        // than width times four bytes.
        std::uint8_t* out = access.getAddress() + y * access.getBytesPerRow();
        // The source advances by the format's bytes per pixel, the destination by four 8-bit
        // channels.
        for (std::size_t x = 0; x < source.width; ++x, in += Bytes, out += 4) {
            const Argb p = Read(in);
            switch (order) {
            case PixelFormat::kARGB: out[0] = p.a, out[1] = p.r, out[2] = p.g, out[3] = p.b; break;
            case PixelFormat::kRGBA: out[0] = p.r, out[1] = p.g, out[2] = p.b, out[3] = p.a; break;
            case PixelFormat::kABGR: out[0] = p.a, out[1] = p.b, out[2] = p.g, out[3] = p.r; break;
            case PixelFormat::kBGRA: out[0] = p.b, out[1] = p.g, out[2] = p.r, out[3] = p.a; break;
            }
        }
    }
}

void convertImage(const image& source, CBitmapPixelAccess& access)
{
    switch (source.format) {
    case argb_8bit: convertRows<readPixel<std::uint8_t, false, channelByte>, 4>(source, access); break;
    case argb_16bit: convertRows<readPixel<std::uint16_t, false, channelByte16>, 8>(source, access); break;
    case argb_15bit: convertRows<readPixel<std::uint16_t, false, channelByte15>, 8>(source, access); break;
    case argb_float: convertRows<readPixel<float, false, channelByteFloat>, 16>(source, access); break;
    case rgba_8bit: convertRows<readPixel<std::uint8_t, true, channelByte>, 4>(source, access); break;
    case rgba_16bit: convertRows<readPixel<std::uint16_t, true, channelByte16>, 8>(source, access); break;
    case rgba_float: convertRows<readPixel<float, true, channelByteFloat>, 16>(source, access); break;
    // Any other format leaves the locked pixels as the new bitmap made them.
    default: break;
    }
}

}  // namespace

SharedPointer<CBitmap> makeImageBitmap(const image& source)
{
    // The bitmap has one pixel per image pixel at scale factor 1; the preview sets its scale
    // separately.
    auto bitmap =
        makeOwned<CBitmap>(CPoint(static_cast<CCoord>(source.width), static_cast<CCoord>(source.height)), 1.0);
    // An image without pixels still yields a bitmap of its size, unconverted.
    if (!source.has_pixels()) return bitmap;
    SharedPointer<CBitmapPixelAccess> access = CBitmapPixelAccess::create(bitmap, false);
    // If the pixels cannot be locked, or the locked size differs from the image, the bitmap is
    // returned unconverted.
    if (!access || access->getBitmapWidth() != source.width || access->getBitmapHeight() != source.height)
        return bitmap;
    convertImage(source, *access);
    return bitmap;
}

}  // namespace zt1
