/*
 * Draws a nine-part picture by cutting both the picture and the target rectangle at four x and
 * four y positions, then tiling each of the nine source cells into the matching target cell. The
 * edge widths are fitted twice. The first fit is against the picture, so the cuts stay in order.
 * The second is against the target, so small targets shrink the edges.
 */
#include "platform/vstgui/cnine_part_tiled_bitmap.h"

#include <algorithm>

#include "platform/vstgui/cdraw_context.h"

namespace VSTGUI {

CNinePartTiledBitmap::CNinePartTiledBitmap(const CResourceDescription& desc, const CNinePartTiledDescription& offsets)
    : CBitmap(desc), offsets_(offsets) {}

CNinePartTiledBitmap::CNinePartTiledBitmap(IPlatformBitmap* platformBitmap, const CNinePartTiledDescription& offsets)
    : CBitmap(platformBitmap), offsets_(offsets) {}

void CNinePartTiledBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint&, float alpha) {
    if (!context || !getPlatformBitmap() || rect.isEmpty()) return;
    IPlatformBitmap* pixels = getBestPlatformBitmapForScaleFactor(context->getDeviceScale());
    const CCoord w = getWidth(), h = getHeight();
    // Edges no wider than the picture's middle allows, nor than half the target.
    auto fit = [](CCoord a, CCoord b, CCoord source, CCoord target) {
        a = std::clamp(a, 0.0, source);
        b = std::clamp(b, 0.0, source - a);
        const CCoord half = target / 2;
        return std::pair{std::min(a, half), std::min(b, half)};
    };
    // Example: a 30-point wide picture with left 20 and right 20 gives a = 20 and b clamped to 10,
    // then a capped at half, 15. On a 16-point target both become 8.
    const auto [sl, sr] = fit(offsets_.left, offsets_.right, w, w);
    const auto [st, sb] = fit(offsets_.top, offsets_.bottom, h, h);
    // Destination edges start from the fitted source widths, so corners keep their size unless the
    // target is narrower than twice an edge.
    const auto [dl, dr] = fit(sl, sr, w, rect.getWidth());
    const auto [dt, db] = fit(st, sb, h, rect.getHeight());

    const CCoord sx[4] = {0, sl, w - sr, w};
    const CCoord sy[4] = {0, st, h - sb, h};
    const CCoord dx[4] = {rect.left, rect.left + dl, rect.right - dr, rect.right};
    const CCoord dy[4] = {rect.top, rect.top + dt, rect.bottom - db, rect.bottom};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const CRect dest(dx[col], dy[row], dx[col + 1], dy[row + 1]);
            const CRect part(sx[col], sy[row], sx[col + 1], sy[row + 1]);
            // Cells with no size in the picture or the target are skipped, such as the middle when
            // the edges meet.
            if (dest.isEmpty() || part.isEmpty()) continue;
            context->drawPlatformBitmapTiled(pixels, dest, part, alpha);
        }
    }
}

}  // namespace VSTGUI
