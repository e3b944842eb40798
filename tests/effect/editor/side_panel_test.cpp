// The side panel at the sizes the editor opens with on real screens: its
// controls stay at their places under the toolbar whether the content is
// taller or shorter than the panel, the panel's own grey shows below the
// content, and the scrollbar shows a track filled by its scroller when
// nothing scrolls.
#include <gtest/gtest.h>

#include <cairo.h>

#include <map>
#include <vector>

#include "effect/controls/czt_button.h"
#include "effect/controls/czt_color_wheel_xy_pad.h"
#include "effect/controls/czt_progress_bar.h"
#include "effect/controls/czt_rounded_grey_slider.h"
#include "effect/editor/editor_layout.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/cscroll_view.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/vstgui/ctext_label.h"
#include "tests/effect/editor/editor_session.h"
#include "tests/platform/vstgui/geometry_print.h"
#include "tests/platform/vstgui/pixel_probe.h"

using namespace zt1;
using namespace VSTGUI;
namespace layout = zt1::editor_layout;

namespace {

constexpr CColor panel_grey(47, 47, 47, 255);
constexpr CColor black(0, 0, 0, 255);

// The shipped pictures in points: the stretched menu, the wheel, the slider handle.
const CPoint menu_picture(339, 22);
const CPoint wheel_picture(339, 339);
constexpr double handle_height = 20;

struct screen {
    const char* name;
    int width, height, dpi;
    double scale;
    CPoint frame;  // the preferred size in points
    bool scrolls;
};

// The minimum sizes first: they are the looks the larger sizes are held to.
const screen screens[] = {
    {"minimum", 1024, 768, 96, 1, CPoint(1024, 528), true},
    {"minimum at scale 2", 2276, 1174, 192, 2, CPoint(1024, 528), true},
    {"one point short", 1713, 1440, 96, 1, CPoint(1541, 823), true},
    {"just fits", 1714, 1440, 96, 1, CPoint(1542, 824), false},
    {"command-line host", 1920, 1080, 96, 1, CPoint(1728, 923), false},
    {"large", 2560, 1440, 96, 1, CPoint(2304, 1231), false},
    {"command-line host at scale 2", 3840, 2160, 192, 2, CPoint(1728, 923), false},
};

// Pixels of one frame, read from its back buffer.
struct picture {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

class SidePanel : public zt1::test::editor_session {
protected:
    void open_on(const screen& s)
    {
        if (ui) {
            ui->close();
            ui.reset();
            editor_window.reset();
        }
        win32::set_fake_monitors({{RECT{0, 0, s.width, s.height}, RECT{}}});
        win32::set_fake_dpi(s.dpi, s.dpi);
        ASSERT_NO_FATAL_FAILURE(open_editor());
        // The download's bar and notice come and go with its timing; they are
        // not what is looked at here.
        get_lumivex_vault()->stop_download_themes();
        ui->idle();
        ui->get_progress_bar()->setVisible(false);
        ui->get_updated_label()->setVisible(false);
        ui->get_frame()->render();
    }

    CColor pixel(CPoint at) const
    {
        return lumivex_test::pixel_at(ui->get_frame()->getBackBuffer(), px(at.x), px(at.y));
    }

    picture read_frame() const
    {
        cairo_surface_t* back = ui->get_frame()->getBackBuffer();
        cairo_surface_flush(back);
        picture p;
        p.width = cairo_image_surface_get_width(back);
        const int h = cairo_image_surface_get_height(back);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(back) +
                                                                     y * cairo_image_surface_get_stride(back));
            p.pixels.insert(p.pixels.end(), row, row + p.width);
        }
        return p;
    }
};

TEST_P(SidePanel, ControlsStayAtTheirPlacesUnderTheToolbar)
{
    const CRect wheel = layout::color_wheel(wheel_picture);
    struct place {
        const char* name;
        const CView* (*view)(const lumivex_ui&);
        CRect in_content;
    };
    const place places[] = {
        {"theme menu", [](const lumivex_ui& u) -> const CView* { return u.get_theme_menu(); },
         layout::theme_menu(menu_picture)},
        {"theme name", [](const lumivex_ui& u) -> const CView* { return u.get_theme_name_field(); },
         layout::theme_name_field(menu_picture)},
        {"import button", [](const lumivex_ui& u) -> const CView* { return u.get_import_button(); },
         layout::import_button(menu_picture)},
        {"progress bar", [](const lumivex_ui& u) -> const CView* { return u.get_progress_bar(); },
         layout::progress_bar(menu_picture)},
        {"updated notice", [](const lumivex_ui& u) -> const CView* { return u.get_updated_label(); },
         layout::updated_label(menu_picture)},
        {"colour wheel", [](const lumivex_ui& u) -> const CView* { return u.get_color_wheel(); }, wheel},
        {"Hue", [](const lumivex_ui& u) -> const CView* { return u.get_sliders().at(0); },
         layout::slider_row(wheel, layout::slider_offsets[0], handle_height)},
        {"Chroma", [](const lumivex_ui& u) -> const CView* { return u.get_sliders().at(1); },
         layout::slider_row(wheel, layout::slider_offsets[1], handle_height)},
        {"Luminance", [](const lumivex_ui& u) -> const CView* { return u.get_sliders().at(2); },
         layout::slider_row(wheel, layout::slider_offsets[2], handle_height)},
    };
    ASSERT_EQ(places[0].in_content.top, layout::theme_row_top);
    ASSERT_EQ(wheel.top, layout::wheel_top);

    for (const screen& s : screens) {
        SCOPED_TRACE(s.name);
        ASSERT_NO_FATAL_FAILURE(open_on(s));
        ASSERT_EQ(ui->get_frame()->getZoom(), s.scale);
        const double W = s.frame.x, H = s.frame.y;
        ASSERT_EQ(ui->get_frame()->getViewSize(), CRect(0, 0, W, H));
        CScrollView* panel = ui->get_side_panel();
        EXPECT_EQ(panel->getViewSize(), layout::side_panel(W, H));
        EXPECT_EQ(panel->getScrollOffset(), CPoint(0, 0));
        EXPECT_EQ(panel->getVerticalScrollbar()->canScroll(), s.scrolls);
        // The content's top left is the panel's: right under the toolbar.
        const CPoint origin(W - layout::column_width, layout::toolbar_height);
        const CView* content = panel->getView(0);
        EXPECT_EQ(content->getViewSize(), layout::side_panel_content());
        EXPECT_EQ(in_frame(content, content->getViewSize().getTopLeft()), origin);
        for (const place& p : places) {
            const CView* view = p.view(*ui);
            ASSERT_NE(view, nullptr) << p.name;
            EXPECT_EQ(view->getViewSize(), p.in_content) << p.name;
            EXPECT_EQ(in_frame(view, view->getViewSize().getTopLeft()), p.in_content.getTopLeft() + origin) << p.name;
        }
    }
}

TEST_P(SidePanel, BelowTheContentThePanelAndAFullScrollerShow)
{
    const double content_bottom = layout::toolbar_height + layout::content_height;
    // The look of the minimum editor's panel at each scale: what lies above its fold.
    std::map<double, picture> minimum;
    for (const screen& s : screens) {
        SCOPED_TRACE(s.name);
        ASSERT_NO_FATAL_FAILURE(open_on(s));
        const double W = s.frame.x, H = s.frame.y;
        const double left = W - layout::column_width;
        const double bar = W - 12;
        const picture shown = read_frame();
        if (!minimum.count(s.scale)) minimum[s.scale] = shown;

        // The content's pixels as the minimum editor shows them, at the same place under the toolbar.
        const picture& reference = minimum[s.scale];
        const double reference_left = screens[0].frame.x - layout::column_width;
        const int rows = px(screens[0].frame.y - layout::toolbar_height);
        std::size_t differing = 0;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < px(layout::content_width); ++x)
                if (shown.at(px(left) + x, px(layout::toolbar_height) + y) !=
                    reference.at(px(reference_left) + x, px(layout::toolbar_height) + y))
                    ++differing;
        EXPECT_EQ(differing, 0u);

        // The scrollbar's track, at its corners and half-way down.
        const CColor track = s.scrolls ? black : panel_grey;
        EXPECT_EQ(pixel({bar, layout::toolbar_height}), track);
        EXPECT_EQ(pixel({W - 1.0 / s.scale, H - 1.0 / s.scale}), track);
        if (!s.scrolls) {
            EXPECT_EQ(pixel({W - 6, (layout::toolbar_height + H) / 2}), panel_grey);
        }

        // Below the content, the panel's own grey across the column.
        if (H > content_bottom) {
            for (double x : {left, left + layout::content_width / 2, bar - 1.0 / s.scale}) {
                EXPECT_EQ(pixel({x, content_bottom}), panel_grey) << x;
                EXPECT_EQ(pixel({x, H - 1.0 / s.scale}), panel_grey) << x;
            }
        }
    }
}

LUMIVEX_WINDOW_MODES(SidePanel);

}  // namespace
