#pragma once
// The real editor of the real component, opened in a native window the way
// an adapter opens it: a screen whose size gives the minimum editor (1024 x
// 528 points) at the chosen interface scale, the theme store in an emptied
// APPDATA, a theme server on loopback, and message boxes and file choices
// answered by the test. Input goes through the window layer as the user's
// would (through the X server's window under Xvfb).

#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "effect/create_ccomponent.h"
#include "effect/editor/lumivex_ui.h"
#include "effect/lumivex.h"
#include "framework/image.h"
#include "framework/window.h"
#include "framework/window_class.h"
#include "platform/vstgui/cframe.h"
#include "platform/win32/screens.h"
#include "platform/win32/window_test_hooks.h"
#include "tests/support/file_selector_script.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/message_box_script.h"
#include "tests/support/no_proxy_environment.h"
#include "tests/support/recording_host.h"
#include "tests/support/scoped_temp_folder.h"
#include "tests/support/shared_appdata.h"
#include "tests/support/window_mode.h"
#include "tests/theme/theme_collection_keeper.h"
#include "theme/lumivex_theme_file_serializer_v1.h"
#include "theme/lumivex_vault.h"

namespace zt1::test {

// A host whose language the test chooses; it counts the refresh requests.
class editor_host : public test::recording_host {
public:
    using recording_host::recording_host;
    std::int32_t get_language() override { return language; }
    bool request_refresh() override
    {
        ++refreshes;
        return recording_host::request_refresh();
    }
    std::int32_t language = 0;
    int refreshes = 0;
};

// A theme file with the given background bytes, as the store holds it.
inline std::string theme_file_bytes(std::uint32_t uid, std::uint32_t version, const std::string& name,
                                    const std::vector<char>& background)
{
    auto builtin = get_lumivex_vault()->get_theme_collection()->get_default_theme();
    lumivex_theme_v1 theme(name, version, uid);
    if (builtin) {
        for (const auto& anchor : builtin->get_luts()) theme.add_anchor_lut(anchor.lut, anchor.angle);
    }
    theme.set_background_data(background);
    std::ostringstream out;
    EXPECT_TRUE(lumivex_theme_file_serializer_v1::write_theme_to_stream(theme, out));
    return out.str();
}

// PNG bytes of a disc in one colour on transparent ground, pixels x pixels.
inline std::vector<char> disc_png(int pixels, double red, double green, double blue)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
    cairo_t* cr = cairo_create(s);
    cairo_arc(cr, pixels / 2.0, pixels / 2.0, pixels / 2.0 - 2, 0, 6.283185307179586);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::vector<char> bytes;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<char>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

class editor_session : public window_mode {
protected:
    using clock = std::chrono::steady_clock;

    void SetUp() override
    {
        window_mode::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        neutralise_proxy_environment();
        ASSERT_FALSE(appdata.path().empty());
        ::setenv("APPDATA", appdata.path().c_str(), 1);
        use_scale(1);
        component = std::shared_ptr<lumivex>(create_ccomponent());
        host = std::make_shared<editor_host>(std::weak_ptr<icomponent_v1>(component));
        component->attach_host(host);
        component->theme_server_base_url = server.base_url();
    }

    void TearDown() override
    {
        if (ui && ui->is_open()) ui->close();
        ui.reset();
        editor_window.reset();
        get_lumivex_vault()->stop_download_themes();
        ::unsetenv("APPDATA");
    }

    // A screen on which the preferred size is 1024 x 528 points at that scale.
    static void use_scale(double scale)
    {
        if (scale == 2) {
            win32::set_fake_monitors({{RECT{0, 0, 2276, 1174}, RECT{}}});
            win32::set_fake_dpi(192, 192);
        } else {
            win32::set_fake_monitors({{RECT{0, 0, 1024, 768}, RECT{}}});
            win32::set_fake_dpi(96, 96);
        }
    }

    std::string store_folder() const { return appdata / "Zentaro/Lumivex"; }

    // A theme in the store folder before the editor opens (the collection rereads it).
    void store_theme(std::uint32_t uid, const std::string& name, const std::vector<char>& background,
                     std::uint32_t version = 1)
    {
        std::filesystem::create_directories(store_folder());
        const std::string hex =
            lumivex_theme_file_serializer_v1::unsignedIntToHexWithPrefixAndSuffix(uid, nullptr, nullptr);
        std::ofstream(store_folder() + "/theme_" + hex + ".lvx", std::ios::binary)
            << theme_file_bytes(uid, version, name, background);
        get_lumivex_vault()->fill_theme_collection_from_appdata();
    }

    void open_editor()
    {
        ui = component->create_ui();
        const view_size size = ui->get_preferred_size();
        editor_window = get_window_class("zt_icon")->create_window(size, "Zentaro - Lumivex", nullptr);
        ASSERT_TRUE(ui->open(editor_window));
        ASSERT_NE(ui->get_frame(), nullptr);
        // The first idle takes the list and display requests of the opening.
        ui->idle();
    }

    // The window loop of an adapter until done() holds.
    bool idle_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        const auto end = clock::now() + timeout;
        for (;;) {
            if (!ui->idle()) return done();
            if (done()) return true;
            if (clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void idle_for(std::chrono::milliseconds time)
    {
        const auto end = clock::now() + time;
        while (clock::now() < end && ui->idle()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // A view's point (in the coordinates of its size) in the frame's points.
    static VSTGUI::CPoint in_frame(const VSTGUI::CView* view, VSTGUI::CPoint where)
    {
        view->localToFrame(where);
        return where;
    }
    static VSTGUI::CPoint centre_of(const VSTGUI::CView* view)
    {
        return in_frame(view, view->getViewSize().getCenter());
    }

    HWND input_window() const { return static_cast<HWND>(ui->get_frame()->getSystemWindow()); }
    int px(double points) const { return static_cast<int>(points * ui->get_frame()->getZoom()); }

    void press(VSTGUI::CPoint at, win32::test::mouse_button b = win32::test::mouse_button::left)
    {
        win32::test::mouse_button_event(input_window(), b, true, px(at.x), px(at.y));
    }
    void move_to(VSTGUI::CPoint at) { win32::test::mouse_move(input_window(), px(at.x), px(at.y)); }
    void release(VSTGUI::CPoint at, win32::test::mouse_button b = win32::test::mouse_button::left)
    {
        win32::test::mouse_button_event(input_window(), b, false, px(at.x), px(at.y));
    }
    // A click, dispatched by the editor's own loop.
    void click(VSTGUI::CPoint at, win32::test::mouse_button b = win32::test::mouse_button::left)
    {
        move_to(at);
        press(at, b);
        release(at, b);
        idle_for(std::chrono::milliseconds(30));
    }
    // A drag from one point to another in a few steps, dispatched.
    void drag(VSTGUI::CPoint from, VSTGUI::CPoint to)
    {
        move_to(from);
        press(from);
        for (int i = 1; i <= 4; ++i) {
            move_to({from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
            idle_for(std::chrono::milliseconds(5));
        }
        release(to);
        idle_for(std::chrono::milliseconds(30));
    }

    // The side panel scrolled all the way down with the mouse wheel over its
    // left margin, where no control takes the wheel: the slider rows lie
    // below the fold at the minimum size.
    void scroll_side_panel_down()
    {
        const VSTGUI::CPoint margin = in_frame(ui->get_side_panel(), {ui->get_side_panel()->getViewSize().left + 20,
                                                                      ui->get_side_panel()->getViewSize().top + 200});
        for (int i = 0; i < 60; ++i) win32::test::mouse_wheel(input_window(), px(margin.x), px(margin.y), -120);
        idle_for(std::chrono::milliseconds(30));
    }

    // One preview pass of an adapter: the source through the component's
    // table into a result image, which the editor shows.
    void render_preview(const std::string& png_path)
    {
        cairo_surface_t* s = cairo_image_surface_create_from_png(png_path.c_str());
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png_path;
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        auto source = std::make_shared<image>(std::size_t(w), std::size_t(h), argb_float);
        auto result = std::make_shared<image>(std::size_t(w), std::size_t(h), argb_float);
        cairo_surface_flush(s);
        for (int y = 0; y < h; ++y) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                                    y * cairo_image_surface_get_stride(s));
            auto* out = reinterpret_cast<float*>(source->row(std::size_t(y)));
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = in[x];
                out[4 * x + 0] = float(p >> 24) / 255.0f;
                out[4 * x + 1] = float((p >> 16) & 0xff) / 255.0f;
                out[4 * x + 2] = float((p >> 8) & 0xff) / 255.0f;
                out[4 * x + 3] = float(p & 0xff) / 255.0f;
            }
        }
        cairo_surface_destroy(s);
        host->post_event(host_event(event_render_setup, invalid_id, source));
        for (int y = 0; y < h; ++y) {
            const auto* in = reinterpret_cast<const argb_color*>(source->row(std::size_t(y)));
            auto* out = reinterpret_cast<argb_color*>(result->row(std::size_t(y)));
            for (int x = 0; x < w; ++x) component->process_pixel(x, y, in[x], out[x]);
        }
        host->post_event(host_event(event_render, invalid_id, source, result));
        host->post_event(host_event(event_render_setdown, invalid_id, source, result));
    }

    float value_of(const char* name) { return component->get_parameter_by_name(name)->get_descriptor().value.f; }

    // Shared by the program's tests and emptied for each; what a test adds
    // to the process's theme collection goes again when it ends.
    const scoped_temp_folder& appdata = empty_shared_appdata();
    theme_collection_keeper themes;
    loopback_http_server server;
    std::shared_ptr<lumivex> component;
    std::shared_ptr<editor_host> host;
    std::shared_ptr<lumivex_ui> ui;
    std::shared_ptr<window> editor_window;

    message_box_script boxes;
    // Cancelled unless an answer is queued.
    file_selector_script files;
};

}  // namespace zt1::test
