// The whole editor as the X server shows it, at interface scales 1 and 2,
// with the built-in theme and a preview of the sample picture: read back
// from the server and written into the build folder for people to look at.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>

#include "effect/controls/czt_image_preview.h"
#include "tests/effect/editor/editor_session.h"

using namespace zt1;
namespace hooks = zt1::win32::test;

namespace {

class EditorScreenshot : public zt1::test::editor_session {
protected:
    void shoot(double scale, const std::string& name)
    {
        use_scale(scale);
        ASSERT_NO_FATAL_FAILURE(open_editor());
        ASSERT_EQ(ui->get_frame()->getZoom(), scale);
        ASSERT_EQ(component->get_theme_name(), "Spectrum");
        ASSERT_NO_FATAL_FAILURE(render_preview(LUMIVEX_SAMPLE_PNG));
        idle_for(std::chrono::milliseconds(300));

        HWND window = editor_window->get_native_handle();
        const int w = static_cast<int>(ui->get_frame()->getWidth() * scale);
        const int h = static_cast<int>(ui->get_frame()->getHeight() * scale);
        std::vector<std::uint32_t> shown;
        // The server gives only what lies on its screen: the scale-2 editor
        // needs a screen larger than 2162 x 1115 (the test driver's Xvfb has one).
        if (!hooks::read_x11_pixels(window, 0, 0, w, h, shown))
            GTEST_SKIP() << "the X screen does not hold the whole " << w << " x " << h << " window";

        // What the server shows is the frame's own drawing.
        cairo_surface_t* back = ui->get_frame()->getBackBuffer();
        ASSERT_EQ(cairo_image_surface_get_width(back), w);
        ASSERT_EQ(cairo_image_surface_get_height(back), h);
        cairo_surface_flush(back);
        std::size_t differing = 0;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(back) +
                                                                     y * cairo_image_surface_get_stride(back));
            for (int x = 0; x < w; ++x)
                if ((row[x] & 0xFFFFFFu) != (shown[std::size_t(y) * std::size_t(w) + std::size_t(x)] & 0xFFFFFFu))
                    ++differing;
        }
        EXPECT_EQ(differing, 0u);

        const std::filesystem::path folder = LUMIVEX_ARTEFACT_DIR;
        std::filesystem::create_directories(folder);
        cairo_surface_t* png = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(shown.data()),
                                                                   CAIRO_FORMAT_RGB24, w, h, w * 4);
        const std::string path = (folder / name).string();
        EXPECT_EQ(cairo_surface_write_to_png(png, path.c_str()), CAIRO_STATUS_SUCCESS) << path;
        cairo_surface_destroy(png);
        RecordProperty("screenshot", path);
    }
};

TEST_P(EditorScreenshot, AtInterfaceScale1) { shoot(1, "editor_x1.png"); }

TEST_P(EditorScreenshot, AtInterfaceScale2) { shoot(2, "editor_x2.png"); }

// Only the X server can show it.
INSTANTIATE_TEST_SUITE_P(x11, EditorScreenshot, ::testing::Values(true), zt1::test::mode_name);

}  // namespace
