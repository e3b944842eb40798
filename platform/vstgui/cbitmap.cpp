#include "platform/vstgui/cbitmap.h"

#include <cmath>

#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/module_resources.h"

namespace VSTGUI {

CBitmap::CBitmap(const CResourceDescription& desc) : resource_(desc) {
    if (desc.type != CResourceDescription::kStringType || desc.getName().empty()) return;
    std::vector<std::uint8_t> bytes;
    if (!loadModuleResource(desc.getName(), bytes) || bytes.empty()) return;
    platformBitmap_ = IPlatformBitmap::createFromMemory(bytes.data(), bytes.size());
}

CBitmap::CBitmap(CCoord width, CCoord height) : CBitmap(CPoint(width, height), 1) {}

CBitmap::CBitmap(const CPoint& size, double scaleFactor) {
    if (!(scaleFactor > 0)) scaleFactor = 1;
    platformBitmap_ =
        IPlatformBitmap::create(CPoint(std::ceil(size.x * scaleFactor), std::ceil(size.y * scaleFactor)));
    if (platformBitmap_) platformBitmap_->setScaleFactor(scaleFactor);
}

CBitmap::CBitmap(IPlatformBitmap* platformBitmap) : platformBitmap_(platformBitmap) {}

SharedPointer<CBitmap> CBitmap::fromPNG(const void* data, std::size_t size, double scaleFactor) {
    auto bitmap = makeOwned<CBitmap>();
    bitmap->platformBitmap_ = IPlatformBitmap::createFromMemory(data, size);
    if (bitmap->platformBitmap_) bitmap->platformBitmap_->setScaleFactor(scaleFactor);
    return bitmap;
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha) {
    if (context && platformBitmap_) context->drawPlatformBitmap(platformBitmap_, rect, offset, alpha);
}

CCoord CBitmap::getWidth() const {
    return platformBitmap_ ? platformBitmap_->getSize().x / platformBitmap_->getScaleFactor() : 0;
}

CCoord CBitmap::getHeight() const {
    return platformBitmap_ ? platformBitmap_->getSize().y / platformBitmap_->getScaleFactor() : 0;
}

}  // namespace VSTGUI
