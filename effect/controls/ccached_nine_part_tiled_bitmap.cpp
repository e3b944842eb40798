/*
 * Caches one offscreen rendering of a nine-part source per exact width and height. prepare draws
 * the source once into an offscreen context and stores the resulting bitmap, and draw only blits
 * the entry whose size matches the rectangle. So prepare must run for a size before that size is
 * drawn.
 */
#include "effect/controls/ccached_nine_part_tiled_bitmap.h"

#include "platform/vstgui/coffscreen_context.h"

namespace zt1 {

using namespace VSTGUI;

CCachedNinePartTiledBitmap::CCachedNinePartTiledBitmap(SharedPointer<CNinePartTiledBitmap> source)
    : source_(std::move(source))
{}

void CCachedNinePartTiledBitmap::prepare(CFrame* frame, double width, double height)
{
    if (isPrepared(width, height) || !source_) return;
    auto offscreen = COffscreenContext::create(frame, width, height, 1);
    if (!offscreen) return;
    offscreen->beginDraw();
    source_->draw(offscreen, CRect(0, 0, width, height), CPoint(0, 0), 1.f);
    offscreen->endDraw();
    cache_[{width, height}] = shared(offscreen->getBitmap());
}

CBitmap* CCachedNinePartTiledBitmap::getPrepared(double width, double height) const
{
    // Keys compare exactly, so a size that differs by any fraction is a miss.
    const auto it = cache_.find({width, height});
    return it == cache_.end() ? nullptr : it->second.get();
}

void CCachedNinePartTiledBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
    if (!context) return;
    if (CBitmap* cached = getPrepared(rect.getWidth(), rect.getHeight())) {
        cached->draw(context, rect, offset, alpha);
        return;
    }
    // Rendering nine parts on every draw is what the cache avoids: show the
    // missing preparation instead.
    context->saveGlobalState();
    context->setFillColor(CColor(255, 0, 255, 255));
    context->setDrawMode(kAntiAliasing);
    context->drawRect(rect, kDrawStroked);
    context->restoreGlobalState();
}

}  // namespace zt1
