#pragma once
// The editor's preview as the editor builds it: a zooming scroll view of
// 1000 x 700 points in a frame, holding a preview of the same size, for a
// test component whose host can have a display transform.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "effect/controls/czt_image_preview.h"
#include "effect/controls/czt_scroll_view.h"
#include "framework/image.h"
#include "platform/vstgui/cframe.h"
#include "tests/support/test_component.h"

namespace lumivex_test {

// The editor type of the tests' previews.
struct TestEditor {};
using TestPreview = zt1::CZTImagePreview<TestEditor>;

// Counts its display conversions; a conversion turns every pixel's red to 1.
class DisplayHost : public zt1::test::recording_host {
public:
    using recording_host::recording_host;
    bool transform = true;
    int conversions = 0;
    bool has_display_transform() override { return transform; }
    bool convert_to_display(zt1::image& picture) override
    {
        ++conversions;
        for (std::size_t y = 0; y < picture.height; ++y) {
            auto* px = reinterpret_cast<float*>(picture.row(y));
            for (std::size_t x = 0; x < picture.width; ++x) px[x * 4 + 1] = 1.0f;
        }
        return true;
    }
};

// An argb_float picture whose pixel (x, y) is colour(x, y) as A, R, G, B.
struct Argb {
    float a, r, g, b;
};
inline std::unique_ptr<zt1::image> float_image(std::size_t w, std::size_t h,
                                               const std::function<Argb(std::size_t, std::size_t)>& colour)
{
    auto picture = std::make_unique<zt1::image>(w, h, zt1::argb_float);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const Argb c = colour(x, y);
            std::memcpy(picture->row(y) + x * 16, &c, 16);
        }
    return picture;
}
inline std::unique_ptr<zt1::image> solid_image(std::size_t w, std::size_t h, Argb colour)
{
    return float_image(w, h, [colour](std::size_t, std::size_t) { return colour; });
}

// Scroller at (0, 0, 1000, 700) of a 1100 x 760 frame (room around it for
// clicks elsewhere), both scrollbars 12 wide and auto-hidden, at value 0.5,
// with the preview as its only content.
struct PreviewRig {
    static constexpr std::int32_t kStyle = VSTGUI::CScrollView::kHorizontalScrollbar |
                                           VSTGUI::CScrollView::kVerticalScrollbar |
                                           VSTGUI::CScrollView::kAutoHideScrollbars;

    std::shared_ptr<zt1::test::test_component> component = std::make_shared<zt1::test::test_component>();
    std::shared_ptr<DisplayHost> host = std::make_shared<DisplayHost>(component);
    VSTGUI::SharedPointer<VSTGUI::CFrame> frame;
    zt1::CZTScrollView* scroller = nullptr;
    TestPreview* preview = nullptr;

    explicit PreviewRig(VSTGUI::CRect size = VSTGUI::CRect(0, 0, 1000, 700))
    {
        component->attach_host(host);
        frame = VSTGUI::owned(new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 1100, 760)));
        frame->setBackgroundColor(VSTGUI::CColor(47, 47, 47, 255));
        preview = new TestPreview(size, component);
        scroller = new zt1::CZTScrollView(size, size, kStyle, 12);
        scroller->setBackgroundColor(VSTGUI::CColor(0, 0, 0, 255));
        for (VSTGUI::CScrollbar* bar : {scroller->getHorizontalScrollbar(), scroller->getVerticalScrollbar()}) {
            bar->setBackgroundColor(VSTGUI::CColor(0, 0, 0, 255));
            bar->setFrameColor(VSTGUI::CColor(0, 0, 0, 255));
            bar->setScrollerColor(VSTGUI::CColor(47, 47, 47, 255));
            bar->setValue(0.5f);
        }
        scroller->addView(preview);
        frame->addView(scroller);
    }
    ~PreviewRig() { frame->close(); }

    // setImage, then the editor's idle.
    void show(const zt1::image& picture)
    {
        preview->setImage(picture);
        preview->updateBitmap();
    }
    void zoomTo(double zoom)
    {
        scroller->setZoom(zoom);
        scroller->updateZoom();
    }
    VSTGUI::CRect content() const { return preview->getViewSize(); }
};

}  // namespace lumivex_test
