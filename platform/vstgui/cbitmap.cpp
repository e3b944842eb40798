/*
 * Builds bitmaps from module resources, from PNG bytes or from a size, and picks a representation
 * each time one is drawn. A representation is kept only if its size in points, its pixels divided
 * by its scale factor, matches the first picture's; drawing then uses the one whose scale factor
 * lies nearest to the context's device scale.
 */
#include "platform/vstgui/cbitmap.h"

#include <cmath>

#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/module_resources.h"

namespace VSTGUI {

namespace {

SharedPointer<IPlatformBitmap> loadResourcePicture(const std::string& name) {
    std::vector<std::uint8_t> bytes;
    if (!loadModuleResource(name, bytes) || bytes.empty()) return nullptr;
    return IPlatformBitmap::createFromMemory(bytes.data(), bytes.size());
}

// "button.png" -> "button@2x.png".
std::string doubleScaleName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // A name without an extension, or one starting with its only dot, gets the suffix at the end:
    // ".png" becomes ".png@2x".
    if (dot == std::string::npos || dot == 0) return name + "@2x";
    return name.substr(0, dot) + "@2x" + name.substr(dot);
}

CPoint pointsOf(const IPlatformBitmap& b) {
    const CPoint px = b.getSize();
    // Points are pixels over scale: 200x100 pixels at scale 2 give 100x50 points.
    return {px.x / b.getScaleFactor(), px.y / b.getScaleFactor()};
}

bool samePoints(const IPlatformBitmap& a, const IPlatformBitmap& b) {
    const CPoint p = pointsOf(a), q = pointsOf(b);
    return std::fabs(p.x - q.x) < 1e-6 && std::fabs(p.y - q.y) < 1e-6;
}

}  // namespace

CBitmap::CBitmap(const CResourceDescription& desc) : resource_(desc) {
    // Only string-typed descriptions with a non-empty name load a picture; any other description
    // leaves the bitmap empty.
    if (desc.type != CResourceDescription::kStringType || desc.getName().empty()) return;
    platformBitmap_ = loadResourcePicture(desc.getName());
    if (!platformBitmap_) return;
    // The @2x picture is kept only if addBitmap finds the same size in points: a 100x50 base needs
    // a 200x100 @2x picture.
    if (auto doubled = loadResourcePicture(doubleScaleName(desc.getName()))) {
        doubled->setScaleFactor(2);
        addBitmap(doubled);
    }
}

CBitmap::CBitmap(CCoord width, CCoord height) : CBitmap(CPoint(width, height), 1) {}

CBitmap::CBitmap(const CPoint& size, double scaleFactor) {
    if (!(scaleFactor > 0)) scaleFactor = 1;
    // Pixel sides are rounded up: 10.5 points at scale 2 give 21 pixels, and 10.3 points at scale
    // 1.5 give ceil(15.45) = 16.
    platformBitmap_ = IPlatformBitmap::create(CPoint(std::ceil(size.x * scaleFactor), std::ceil(size.y * scaleFactor)));
    if (platformBitmap_) platformBitmap_->setScaleFactor(scaleFactor);
}

CBitmap::CBitmap(IPlatformBitmap* platformBitmap) : platformBitmap_(platformBitmap) {}

SharedPointer<CBitmap> CBitmap::fromPNG(const void* data, std::size_t size, double scaleFactor) {
    auto bitmap = makeOwned<CBitmap>();
    bitmap->platformBitmap_ = IPlatformBitmap::createFromMemory(data, size);
    // A bitmap is returned even when decoding fails; it is simply empty. A non-positive scale
    // factor is ignored by setScaleFactor and stays at 1.
    if (bitmap->platformBitmap_) bitmap->platformBitmap_->setScaleFactor(scaleFactor);
    return bitmap;
}

void CBitmap::setPlatformBitmap(IPlatformBitmap* bitmap) {
    platformBitmap_ = bitmap;
    representations_.clear();
}

bool CBitmap::addBitmap(IPlatformBitmap* bitmap) {
    if (!bitmap || !platformBitmap_ || bitmap == platformBitmap_.get() || !samePoints(*bitmap, *platformBitmap_))
        return false;
    representations_.emplace_back(bitmap);
    return true;
}

IPlatformBitmap* CBitmap::getBestPlatformBitmapForScaleFactor(double scaleFactor) const {
    IPlatformBitmap* best = platformBitmap_;
    if (!best) return nullptr;
    for (const auto& r : representations_) {
        // A representation whose size in points has drifted since it was added, because its scale
        // factor changed, is skipped.
        if (!samePoints(*r, *platformBitmap_)) continue;
        const double d = std::fabs(r->getScaleFactor() - scaleFactor);
        const double b = std::fabs(best->getScaleFactor() - scaleFactor);
        // Ties go to the higher scale: at a device scale of 1.5, scales 1 and 2 are both 0.5 away,
        // so the scale-2 representation wins.
        if (d < b || (d == b && r->getScaleFactor() > best->getScaleFactor())) best = r;
    }
    return best;
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha) {
    if (!context || !platformBitmap_) return;
    context->drawPlatformBitmap(getBestPlatformBitmapForScaleFactor(context->getDeviceScale()), rect, offset, alpha);
}

CCoord CBitmap::getWidth() const {
    return platformBitmap_ ? platformBitmap_->getSize().x / platformBitmap_->getScaleFactor() : 0;
}

CCoord CBitmap::getHeight() const {
    return platformBitmap_ ? platformBitmap_->getSize().y / platformBitmap_->getScaleFactor() : 0;
}

}  // namespace VSTGUI
