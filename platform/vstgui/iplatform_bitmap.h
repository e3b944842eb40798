#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "platform/vstgui/cbase_object.h"
#include "platform/vstgui/cpoint.h"
#include "platform/vstgui/shared_pointer.h"

namespace VSTGUI {

// Direct access to a bitmap's pixels, 4 bytes each, not premultiplied. The
// changes reach the bitmap when the last reference is released.
class IPlatformBitmapPixelAccess : public CBaseObject {
public:
    enum PixelFormat { kARGB, kRGBA, kABGR, kBGRA };

    virtual std::uint8_t* getAddress() const = 0;
    virtual std::uint32_t getBytesPerRow() const = 0;
    virtual PixelFormat getPixelFormat() const = 0;
};

// The pixels behind a CBitmap: a cairo ARGB32 image surface and the number of
// pixels per point.
class IPlatformBitmap : public CBaseObject {
public:
    // A transparent bitmap of that size in pixels; null for an empty size.
    static SharedPointer<IPlatformBitmap> create(const CPoint& sizeInPixels);
    // The largest width and height createFromMemory decodes.
    static constexpr std::uint32_t kMaxDecodedSide = 8192;
    // Decodes PNG bytes; null when they are no complete PNG picture or when
    // its header gives a side above kMaxDecodedSide (refused before any
    // pixel memory is taken). Safe for bytes from outside.
    static SharedPointer<IPlatformBitmap> createFromMemory(const void* data, std::size_t size);

    virtual CPoint getSize() const = 0;
    virtual double getScaleFactor() const = 0;
    // Ignored unless positive.
    virtual void setScaleFactor(double factor) = 0;
    virtual SharedPointer<IPlatformBitmapPixelAccess> lockPixels(bool alsoRead) = 0;
    virtual cairo_surface_t* getSurface() const = 0;
};

}  // namespace VSTGUI
