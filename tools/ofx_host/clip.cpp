/*
 * Fills the property sets of OFX clips. A descriptor clip gets its name as type, name and labels,
 * plus the properties a plug-in may set while describing. instance_of copies a descriptor's
 * properties and adds the properties an instance clip reports, starting unconnected with no depth
 * or components. attach then points the clip at an image_buffer and rewrites depth, components and
 * connection to match it.
 */
#include "tools/ofx_host/clip.h"

namespace zt1::ofxhost {

clip::clip(std::string name, bool descriptor)
    : host_object(kind), name_(std::move(name)), instance_(!descriptor), properties_("clip " + name_)
{
    auto& p = properties_;
    p.declare_string(kOfxPropType, {kOfxTypeClip});
    p.declare_string(kOfxPropName, {name_});
    p.declare_string(kOfxPropLabel, {name_});
    p.declare_string(kOfxPropShortLabel, {name_});
    p.declare_string(kOfxPropLongLabel, {name_});
    p.declare_string(kOfxImageEffectPropSupportedComponents, {}, false);
    p.declare_int(kOfxImageEffectPropTemporalClipAccess, {0});
    p.declare_int(kOfxImageClipPropOptional, {0});
    p.declare_string(kOfxImageClipPropFieldExtraction, {kOfxImageFieldDoubled});
    p.declare_int(kOfxImageClipPropIsMask, {0});
    p.declare_int(kOfxImageEffectPropSupportsTiles, {1});
}

// The bool parameter is unused. It only gives this private constructor a signature apart from the
// copy constructor.
clip::clip(const clip& descriptor, bool)
    : host_object(kind), name_(descriptor.name_), instance_(true), properties_(descriptor.properties_)
{
    auto& p = properties_;
    p.declare_string(kOfxImageEffectPropPixelDepth, {kOfxBitDepthNone});
    p.declare_string(kOfxImageEffectPropComponents, {kOfxImageComponentNone});
    p.declare_string(kOfxImageClipPropUnmappedPixelDepth, {kOfxBitDepthNone});
    p.declare_string(kOfxImageClipPropUnmappedComponents, {kOfxImageComponentNone});
    p.declare_string(kOfxImageEffectPropPreMultiplication, {kOfxImageUnPreMultiplied});
    p.declare_double(kOfxImagePropPixelAspectRatio, {1.0});
    p.declare_double(kOfxImageEffectPropFrameRate, {25.0});
    p.declare_double(kOfxImageEffectPropFrameRange, {0.0, 100.0});
    p.declare_string(kOfxImageClipPropFieldOrder, {kOfxImageFieldNone});
    p.declare_int(kOfxImageClipPropConnected, {0});
    p.declare_double(kOfxImageEffectPropUnmappedFrameRange, {0.0, 100.0});
    p.declare_double(kOfxImageEffectPropUnmappedFrameRate, {25.0});
    p.declare_int(kOfxImageClipPropContinuousSamples, {0});
}

std::unique_ptr<clip> clip::instance_of(const clip& descriptor)
{
    // new is used because this constructor is private and make_unique could not reach it.
    return std::unique_ptr<clip>(new clip(descriptor, true));
}

void clip::attach(std::shared_ptr<image_buffer> image)
{
    image_ = std::move(image);
    // A null image takes depth and components back to None and Connected back to 0. With an image,
    // components are always RGBA and the depth comes from the buffer.
    const char* depth = image_ ? image_->depth() : kOfxBitDepthNone;
    const char* components = image_ ? kOfxImageComponentRGBA : kOfxImageComponentNone;
    // The mapped and unmapped properties get the same values, so the two never disagree.
    properties_.assign(kOfxImageEffectPropPixelDepth, std::vector<std::string>{depth});
    properties_.assign(kOfxImageClipPropUnmappedPixelDepth, std::vector<std::string>{depth});
    properties_.assign(kOfxImageEffectPropComponents, std::vector<std::string>{components});
    properties_.assign(kOfxImageClipPropUnmappedComponents, std::vector<std::string>{components});
    properties_.assign(kOfxImageClipPropConnected, std::vector<int>{image_ ? 1 : 0});
}

}  // namespace zt1::ofxhost
