/*
 * Builds an ofx_image_view from an image's property set, reading each property on its own so that
 * a failed read leaves only that field at its default.
 */
#include "ofx_plugins/ofx_image_view.h"

#include <cstring>

#include "ofx_plugins/ofx_globals.h"

namespace zt1 {

namespace {

// An unreadable or unknown depth string gives 0, which marks the image as one the plug-in cannot
// read.
int bits_of(OfxPropertySetHandle image)
{
    char* depth = nullptr;
    if (ofx_property_suite->propGetString(image, kOfxImageEffectPropPixelDepth, 0, &depth) != kOfxStatOK ||
        depth == nullptr)
        return 0;
    if (std::strcmp(depth, kOfxBitDepthByte) == 0) return 8;
    if (std::strcmp(depth, kOfxBitDepthShort) == 0) return 16;
    if (std::strcmp(depth, kOfxBitDepthFloat) == 0) return 32;
    return 0;
}

}  // namespace

ofx_image_view ofx_view_of(OfxPropertySetHandle image)
{
    ofx_image_view view;
    view.bits = bits_of(image);
    int bounds[4] = {0, 0, 0, 0};
    if (ofx_property_suite->propGetIntN(image, kOfxImagePropBounds, 4, bounds) == kOfxStatOK)
        view.bounds = {bounds[0], bounds[1], bounds[2], bounds[3]};
    void* data = nullptr;
    if (ofx_property_suite->propGetPointer(image, kOfxImagePropData, 0, &data) == kOfxStatOK)
        view.data = static_cast<unsigned char*>(data);
    // Fallback when the host gives no row bytes is packed rows; for example x1 0 and x2 1920 at 32
    // bits give 1920 × 16 = 30720 bytes, computed before a null data pointer zeroes the bits.
    int row_bytes = 0;
    if (ofx_property_suite->propGetInt(image, kOfxImagePropRowBytes, 0, &row_bytes) == kOfxStatOK)
        view.row_bytes = row_bytes;
    else
        view.row_bytes = (static_cast<std::int64_t>(view.bounds.x2) - view.bounds.x1) * view.pixel_bytes();
    // Without pixels there is nothing to read or write.
    if (view.data == nullptr) view.bits = 0;
    return view;
}

}  // namespace zt1
