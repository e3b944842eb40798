/*
 * Backs the kit's platform bitmaps with cairo image surfaces. create and createFromMemory build a
 * surface; adopt checks it, converts it to ARGB32 if needed and wraps it in a CairoPlatformBitmap,
 * which owns it from then on. lockPixels hands out a CairoPixelAccess, which copies the surface
 * into a straight-alpha buffer on construction and writes it back premultiplied in its destructor,
 * so edits reach the surface only when the access goes away. PNG bytes must pass a header check
 * before cairo decodes them, and read_png_bytes feeds them to the decoder from a PngReader cursor.
 */
#include <cstring>
#include <vector>

#include "platform/vstgui/iplatform_bitmap.h"

namespace VSTGUI {

namespace {

class CairoPlatformBitmap final : public IPlatformBitmap {
public:
    explicit CairoPlatformBitmap(cairo_surface_t* surface) : surface_(surface) {}
    // Destroying the bitmap destroys the surface it took over from adopt.
    ~CairoPlatformBitmap() override { cairo_surface_destroy(surface_); }

    CPoint getSize() const override {
        return {static_cast<CCoord>(cairo_image_surface_get_width(surface_)),
                static_cast<CCoord>(cairo_image_surface_get_height(surface_))};
    }
    double getScaleFactor() const override { return scale_; }
    void setScaleFactor(double factor) override {
        // Zero, negative and NaN factors are ignored, so the scale stays positive for the
        // pixel-to-point divisions done by CBitmap.
        if (factor > 0) scale_ = factor;
    }
    SharedPointer<IPlatformBitmapPixelAccess> lockPixels(bool alsoRead) override;
    cairo_surface_t* getSurface() const override { return surface_; }

private:
    cairo_surface_t* surface_;
    double scale_ = 1;
};

// Cairo stores premultiplied native-endian 0xAARRGGBB words; the access works
// on a straight-alpha copy in the same byte order.
class CairoPixelAccess final : public IPlatformBitmapPixelAccess {
public:
    CairoPixelAccess(SharedPointer<IPlatformBitmap> bitmap, bool alsoRead) : bitmap_(std::move(bitmap)) {
        cairo_surface_t* s = bitmap_->getSurface();
        // Finishes pending cairo drawing so the data read below is current.
        cairo_surface_flush(s);
        width_ = cairo_image_surface_get_width(s);
        height_ = cairo_image_surface_get_height(s);
        // The buffer is zero-filled and tightly packed at width times 4 bytes per row, whatever
        // the surface's stride. Without alsoRead every pixel therefore starts as transparent
        // black.
        pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        if (!alsoRead) return;
        const unsigned char* src = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                std::uint32_t w;
                std::memcpy(&w, src + y * stride + x * 4, 4);
                std::uint32_t a = w >> 24;
                std::uint32_t r = (w >> 16) & 0xff, g = (w >> 8) & 0xff, b = w & 0xff;
                // Undoes premultiplication with rounding: with a=128 and stored r=64,
                // (16320+64)/128 gives 128. Alpha 0 leaves the channels as stored, and alpha 255
                // needs no division.
                if (a != 0 && a != 255) {
                    r = (r * 255 + a / 2) / a;
                    g = (g * 255 + a / 2) / a;
                    b = (b * 255 + a / 2) / a;
                }
                store(x, y, (a << 24) | (r << 16) | (g << 8) | b);
            }
        }
    }
    ~CairoPixelAccess() override {
        cairo_surface_t* s = bitmap_->getSurface();
        unsigned char* dst = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                std::uint32_t w;
                std::memcpy(&w, &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4], 4);
                std::uint32_t a = w >> 24;
                std::uint32_t r = (w >> 16) & 0xff, g = (w >> 8) & 0xff, b = w & 0xff;
                // Premultiplies again with rounding: r=200 at a=128 gives (25600+127)/255 = 100.
                // Alpha 0 turns every colour channel to zero.
                if (a != 255) {
                    r = (r * a + 127) / 255;
                    g = (g * a + 127) / 255;
                    b = (b * a + 127) / 255;
                }
                w = (a << 24) | (r << 16) | (g << 8) | b;
                std::memcpy(dst + y * stride + x * 4, &w, 4);
            }
        }
        // Cairo must be told its data was written directly, or it may keep drawing from stale
        // cached state.
        cairo_surface_mark_dirty(s);
    }

    // The address is the straight-alpha copy, not the surface's own data.
    std::uint8_t* getAddress() const override { return const_cast<std::uint8_t*>(pixels_.data()); }
    std::uint32_t getBytesPerRow() const override { return static_cast<std::uint32_t>(width_) * 4; }
    PixelFormat getPixelFormat() const override {
        const std::uint32_t probe = 1;
        unsigned char first;
        std::memcpy(&first, &probe, 1);
        // The buffer holds native-endian 0xAARRGGBB words. In memory the bytes are B, G, R, A on a
        // little-endian machine and A, R, G, B on a big-endian one, and the probe's first byte
        // tells which.
        return first == 1 ? kBGRA : kARGB;
    }

private:
    void store(int x, int y, std::uint32_t w) {
        std::memcpy(&pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4], &w, 4);
    }

    SharedPointer<IPlatformBitmap> bitmap_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

SharedPointer<IPlatformBitmapPixelAccess> CairoPlatformBitmap::lockPixels(bool alsoRead) {
    // The access is tied to this bitmap and writes its buffer back into this bitmap's surface in
    // its destructor.
    return owned<IPlatformBitmapPixelAccess>(new CairoPixelAccess(SharedPointer<IPlatformBitmap>(this), alsoRead));
}

std::uint32_t bigEndian(const unsigned char* p) {
    // PNG stores chunk lengths and image sides as big-endian 32-bit numbers.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Pictures come from outside too (theme downloads and imports): the decoder
// allocates the whole picture from its header before it reads a row, so the
// header is checked first. A PNG starts with its signature and the IHDR chunk
// (length 13: width, height, then five bytes the decoder checks itself).
bool pngHeaderAcceptable(const unsigned char* bytes, std::size_t size) {
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes: 8 of signature, 4 of chunk length, 4 of chunk type, 13 of IHDR data and 4 of CRC.
    constexpr std::size_t headerEnd = 8 + 4 + 4 + 13 + 4;
    if (size < headerEnd || std::memcmp(bytes, signature, sizeof signature) != 0) return false;
    if (bigEndian(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
    const std::uint32_t width = bigEndian(bytes + 16), height = bigEndian(bytes + 20);
    // Zero sides and sides above kMaxDecodedSide are refused here, before the decoder allocates
    // anything.
    return width >= 1 && height >= 1 && width <= IPlatformBitmap::kMaxDecodedSide &&
           height <= IPlatformBitmap::kMaxDecodedSide;
}

struct PngReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos = 0;
};

cairo_status_t read_png_bytes(void* closure, unsigned char* out, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    // A read past the end fails the decode. pos never passes size, so the subtraction cannot wrap.
    if (length > r->size - r->pos) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

SharedPointer<IPlatformBitmap> adopt(cairo_surface_t* s) {
    // adopt takes the surface in every case: a failed or zero-sized surface is destroyed and null
    // is returned.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(s) <= 0 ||
        cairo_image_surface_get_height(s) <= 0) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // Decoded pictures may come as RGB24 or A8; drawing and pixel access want ARGB32.
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        // Painting with the SOURCE operator copies the pixels into the new ARGB32 surface instead
        // of blending them; the old surface is destroyed afterwards.
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                                           cairo_image_surface_get_height(s));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        s = argb;
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return nullptr;
        }
    }
    return owned<IPlatformBitmap>(new CairoPlatformBitmap(s));
}

}  // namespace

SharedPointer<IPlatformBitmap> IPlatformBitmap::create(const CPoint& sizeInPixels) {
    // The negated tests also refuse NaN sides, and each side is capped at 32767 pixels.
    if (!(sizeInPixels.x >= 1) || !(sizeInPixels.y >= 1) || sizeInPixels.x > 32767 || sizeInPixels.y > 32767)
        return nullptr;
    return adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(sizeInPixels.x),
                                            static_cast<int>(sizeInPixels.y)));
}

SharedPointer<IPlatformBitmap> IPlatformBitmap::createFromMemory(const void* data, std::size_t size) {
    // Null data and a failed header check return null without cairo seeing the bytes.
    if (!data || !pngHeaderAcceptable(static_cast<const unsigned char*>(data), size)) return nullptr;
    PngReader reader{static_cast<const unsigned char*>(data), size};
    return adopt(cairo_image_surface_create_from_png_stream(read_png_bytes, &reader));
}

}  // namespace VSTGUI
