#pragma once
#include <memory>
#include <utility>

#include "effect/controls/compute_fit_scale.h"
#include "effect/controls/czt_scroll_view.h"
#include "effect/controls/czt_scroll_view_content_view.h"
#include "effect/controls/image_bitmap.h"
#include "framework/icomponent_v1.h"
#include "framework/ihost_v1.h"
#include "framework/image.h"
#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/cview.h"

namespace zt1 {

// The editor's preview: keeps its own copy of the last frame handed to the
// editor and shows it as its background bitmap, fitted into the view. The
// copy becomes a bitmap in the editor's idle (updateBitmap), through the
// host's display transform when the host has one, so a burst of frames costs
// one conversion. One class per editor type; the preview needs nothing of the
// editor but its type.
template <class Editor>
class CZTImagePreview : public VSTGUI::CView, public CZTScrollViewContentView {
public:
    using editor_type = Editor;

    CZTImagePreview(const VSTGUI::CRect& size, std::weak_ptr<icomponent_v1> owner)
        : CView(size), component(std::move(owner))
    {}
    CZTImagePreview(const CZTImagePreview& other)
        : CView(other)
        , CZTScrollViewContentView(other)
        , useDisplayTransform(other.useDisplayTransform)
        , rebuildPending(other.rebuildPending)
        , component(other.component)
    {
        if (other.frameImage.has_pixels()) frameImage.copy_from(other.frameImage);
    }

    VSTGUI::CView* newCopy() const override { return new CZTImagePreview(*this); }

    // The bitmap at its size in points, centred.
    void draw(VSTGUI::CDrawContext* context) override
    {
        setDirty(false);
        VSTGUI::CBitmap* bitmap = getBackground();
        if (!bitmap) return;
        const VSTGUI::CRect& r = getViewSize();
        const VSTGUI::CPoint size = bitmap->getSize();
        const VSTGUI::CPoint origin(r.left + (r.getWidth() - size.x) / 2, r.top + (r.getHeight() - size.y) / 2);
        bitmap->draw(context, VSTGUI::CRect(origin, size), VSTGUI::CPoint(0, 0), 1.f);
    }

    // The bitmap keeps fitting the view.
    void setViewSize(const VSTGUI::CRect& rect, bool invalid = true) override
    {
        VSTGUI::CBitmap* bitmap = getBackground();
        if (bitmap && bitmap->getPlatformBitmap()) {
            const VSTGUI::CPoint pixels = bitmap->getPlatformBitmap()->getSize();
            const double fit = computeFitScale(pixels.x, pixels.y, rect.getWidth(), rect.getHeight());
            if (fit > 0) bitmap->getPlatformBitmap()->setScaleFactor(1 / fit);
        }
        CView::setViewSize(rect, invalid);
    }

    // A new frame on the editor's thread: copied, and converted at the next
    // updateBitmap. The first one that has a size fits the zoom to the view.
    virtual void setImage(const image& source)
    {
        frameImage.copy_from(source);
        CZTScrollView* scroller =
            getParentView() ? dynamic_cast<CZTScrollView*>(getParentView()->getParentView()) : nullptr;
        if (scroller && !(scroller->getZoom() > 0))
            scroller->fitContent(getContentSize().getSize(), getViewSize().getSize());
        rebuildPending = true;
    }

    // From the editor's idle. The pending mark goes even when nothing is
    // converted (hidden view, no picture, no component, no room).
    virtual void updateBitmap()
    {
        if (!rebuildPending) return;
        rebuildPending = false;
        std::shared_ptr<icomponent_v1> owner = component.lock();
        if (!owner || !frameImage.has_pixels() || !isAttached() || !isVisible()) return;
        const double fit = computeFitScale(static_cast<double>(frameImage.width),
                                           static_cast<double>(frameImage.height), getWidth(), getHeight());
        if (!(fit > 0)) return;
        std::shared_ptr<ihost_v1> host = owner->get_host();
        // In place: every frame arrives as a new copy, so none is converted twice.
        if (host && useDisplayTransform && host->has_display_transform()) host->convert_to_display(frameImage);
        VSTGUI::SharedPointer<VSTGUI::CBitmap> bitmap = makeImageBitmap(frameImage);
        if (VSTGUI::IPlatformBitmap* pixels = bitmap->getPlatformBitmap()) pixels->setScaleFactor(1 / fit);
        setBackground(bitmap);
        invalid();
    }

    VSTGUI::CRect getContentSize() const override
    {
        return {0, 0, static_cast<VSTGUI::CCoord>(frameImage.width), static_cast<VSTGUI::CCoord>(frameImage.height)};
    }

    // Takes effect with the next frame; the bitmap shown stays.
    void setDisplayTransform(bool on) override
    {
        if (on == useDisplayTransform) return;
        useDisplayTransform = on;
        invalid();
    }
    bool getDisplayTransform() const { return useDisplayTransform; }
    bool isRebuildPending() const { return rebuildPending; }
    const image& getFrameImage() const { return frameImage; }

private:
    bool useDisplayTransform = true;
    bool rebuildPending = false;
    image frameImage;
    std::weak_ptr<icomponent_v1> component;
};

class lumivex_ui;
// Made once, in the controls library.
extern template class CZTImagePreview<lumivex_ui>;

}  // namespace zt1
