#include "tools/gallery/editor_gallery.h"

#include "effect/controls/czt_image_preview.h"
#include "effect/controls/czt_scroll_view.h"
#include "tools/gallery/gallery_page.h"
#include "tools/gallery/gallery_picture.h"

namespace zt1 {
class lumivex_ui;
}

namespace zt1::tools {

using namespace VSTGUI;

namespace {

// As the editor builds it: black, scrollbars in the panel grey, at the middle.
void add_preview(CFrame* frame, const CRect& size, std::weak_ptr<icomponent_v1> component) {
  auto* scroller = new CZTScrollView(size, size,
                                     CScrollView::kHorizontalScrollbar | CScrollView::kVerticalScrollbar |
                                         CScrollView::kAutoHideScrollbars,
                                     12);
  scroller->setBackgroundColor(CColor(0, 0, 0, 255));
  for (CScrollbar* bar : {scroller->getHorizontalScrollbar(), scroller->getVerticalScrollbar()}) {
    bar->setBackgroundColor(CColor(0, 0, 0, 255));
    bar->setFrameColor(CColor(0, 0, 0, 255));
    bar->setScrollerColor(CColor(47, 47, 47, 255));
    bar->setValue(0.5f);
  }
  auto* preview = new CZTImagePreview<lumivex_ui>(CRect(size).originize(), std::move(component));
  scroller->addView(preview);
  frame->addView(scroller);
  // A frame as the After Effects adapter downscales it, converted as in the editor's idle.
  preview->setImage(*make_gallery_picture(1600, 900));
  preview->updateBitmap();
}

}  // namespace

void add_editor_controls(CFrame* frame, const CRect& area, std::weak_ptr<icomponent_v1> component) {
  gallery_section s(frame, "Editor controls", area);
  add_preview(frame, s.cell("CZTScrollView with CZTImagePreview", 440, 248), std::move(component));
}

}  // namespace zt1::tools
