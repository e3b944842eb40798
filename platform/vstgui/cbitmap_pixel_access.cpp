/*
 * Walks a bitmap's locked pixels one at a time. create locks the platform bitmap and records its
 * size in pixels; setPosition and ++ move a cursor inside that size; getColor and setColor read
 * and write the four bytes at the cursor in the order the pixel format reports.
 */
#include "platform/vstgui/cbitmap_pixel_access.h"

namespace VSTGUI {

namespace {
// Byte positions of red, green, blue and alpha in one pixel.
struct Order {
    int r, g, b, a;
};
// kBGRA, and any value not listed, falls through to red at byte 2, green at 1, blue at 0 and alpha
// at 3.
Order orderOf(IPlatformBitmapPixelAccess::PixelFormat f) {
    switch (f) {
    case IPlatformBitmapPixelAccess::kARGB: return {1, 2, 3, 0};
    case IPlatformBitmapPixelAccess::kRGBA: return {0, 1, 2, 3};
    case IPlatformBitmapPixelAccess::kABGR: return {3, 2, 1, 0};
    case IPlatformBitmapPixelAccess::kBGRA: break;
    }
    return {2, 1, 0, 3};
}
}  // namespace

CBitmapPixelAccess::CBitmapPixelAccess(SharedPointer<IPlatformBitmapPixelAccess> access, std::uint32_t width,
                                       std::uint32_t height)
    : access_(std::move(access)), width_(width), height_(height) {}

SharedPointer<CBitmapPixelAccess> CBitmapPixelAccess::create(CBitmap* bitmap, bool alsoRead) {
    IPlatformBitmap* pixels = bitmap ? bitmap->getPlatformBitmap() : nullptr;
    if (!pixels) return nullptr;
    auto access = pixels->lockPixels(alsoRead);
    if (!access) return nullptr;
    const CPoint size = pixels->getSize();
    // Width and height are in pixels, not points, so a 100x50-point bitmap at scale 2 gives
    // 200x100 positions.
    return owned(new CBitmapPixelAccess(std::move(access), static_cast<std::uint32_t>(size.x),
                                        static_cast<std::uint32_t>(size.y)));
}

bool CBitmapPixelAccess::setPosition(std::uint32_t x, std::uint32_t y) {
    if (x >= width_ || y >= height_) return false;
    x_ = x;
    y_ = y;
    return true;
}

bool CBitmapPixelAccess::operator++() {
    // At the end of a row the cursor wraps to the start of the next. On the last pixel it returns
    // false and stays put: on a 3x2 bitmap, ++ from (2,1) fails.
    if (x_ + 1 < width_) {
        ++x_;
        return true;
    }
    if (y_ + 1 < height_) {
        x_ = 0;
        ++y_;
        return true;
    }
    return false;
}

void CBitmapPixelAccess::getColor(CColor& color) const {
    const Order o = orderOf(getPixelFormat());
    // The address uses the access's bytes per row, so any row padding it reports is respected.
    const std::uint8_t* p = pixel();
    color = CColor(p[o.r], p[o.g], p[o.b], p[o.a]);
}

void CBitmapPixelAccess::setColor(const CColor& color) {
    const Order o = orderOf(getPixelFormat());
    std::uint8_t* p = pixel();
    p[o.r] = color.red;
    p[o.g] = color.green;
    p[o.b] = color.blue;
    p[o.a] = color.alpha;
}

}  // namespace VSTGUI
