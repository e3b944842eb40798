#pragma once
#include <cstdint>

#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/ccolor.h"

namespace VSTGUI {

// Pixel by pixel access to a bitmap, through its platform bitmap's
// lockPixels: 4 bytes a pixel in the order getPixelFormat() reports, with
// straight (not premultiplied) alpha; cairo keeps them premultiplied inside.
// Changes reach the bitmap when the access is released.
class CBitmapPixelAccess : public CBaseObject {
public:
    using PixelFormat = IPlatformBitmapPixelAccess::PixelFormat;

    // Null for an empty bitmap. Without alsoRead every pixel starts transparent.
    static SharedPointer<CBitmapPixelAccess> create(CBitmap* bitmap, bool alsoRead = true);

    // False (and the position unchanged) outside the bitmap.
    bool setPosition(std::uint32_t x, std::uint32_t y);
    std::uint32_t getX() const { return x_; }
    std::uint32_t getY() const { return y_; }
    // The next pixel, row by row; false past the last.
    bool operator++();

    void getColor(CColor& color) const;
    void setColor(const CColor& color);

    std::uint32_t getBitmapWidth() const { return width_; }
    std::uint32_t getBitmapHeight() const { return height_; }
    std::uint8_t* getAddress() const { return access_->getAddress(); }
    std::uint32_t getBytesPerRow() const { return access_->getBytesPerRow(); }
    PixelFormat getPixelFormat() const { return access_->getPixelFormat(); }
    IPlatformBitmapPixelAccess* getPlatformBitmapPixelAccess() const { return access_; }

private:
    CBitmapPixelAccess(SharedPointer<IPlatformBitmapPixelAccess> access, std::uint32_t width, std::uint32_t height);
    std::uint8_t* pixel() const { return access_->getAddress() + y_ * access_->getBytesPerRow() + x_ * 4; }

    SharedPointer<IPlatformBitmapPixelAccess> access_;
    std::uint32_t width_;
    std::uint32_t height_;
    std::uint32_t x_ = 0;
    std::uint32_t y_ = 0;
};

}  // namespace VSTGUI
