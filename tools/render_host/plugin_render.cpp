/*
 * Drives the OpenFX host through one render: load, describe, describe in context, create an
 * instance, set the parameters, attach Source and Output buffers, create the instance, optionally
 * open the editor, render at time 0, and copy the output back. Pixel rows are flipped on the way
 * in and again on the way out, between the picture's top-down order and the buffers' bottom-up
 * order. Every non-OK status becomes a render_error that names the failed step.
 */
#include "tools/render_host/plugin_render.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>

#include "platform/win32/windows.h"
#include "tools/ofx_host/plugin_host.h"

namespace zt1::tools {

namespace {

void check(OfxStatus status, const char* step)
{
    if (status != kOfxStatOK) throw render_error(fmt::format("{} failed with status {}", step, status));
}

}  // namespace

std::string default_plugin_path()
{
    std::error_code error;
    // The bundle is looked for two directories above the executable; for example,
    // build/bin/lumivex_render resolves to build/ofx_plugins/Lumivex.ofx.bundle/....
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto build = exe.parent_path().parent_path();
    return (build / "ofx_plugins/Lumivex.ofx.bundle/Contents/Linux-x86-64/Lumivex.ofx").string();
}

namespace {

// The host application's main window, which the plug-in's editor is owned by.
struct main_window {
    // The constructor registers a class using the default window procedure and shows a 480 by 120
    // popup at the origin. The destructor checks IsWindow, so a window that is already gone is not
    // destroyed a second time.
    HWND handle = nullptr;
    main_window()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "lumivex_render_host";
        RegisterClassA(&wc);
        handle = CreateWindowExA(0, "lumivex_render_host", "lumivex_render", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0,
                                 480, 120, nullptr, nullptr, nullptr, nullptr);
    }
    ~main_window()
    {
        if (handle != nullptr && IsWindow(handle)) DestroyWindow(handle);
    }
};

}  // namespace

rgba_image render_through_plugin(const std::string& plugin, const rgba_image& picture,
                                 const std::map<std::string, double>& values, bool open_editor)
{
    using namespace ofxhost;
    // An empty picture is rejected before the plug-in is loaded.
    if (picture.width <= 0 || picture.height <= 0) throw render_error("the picture is empty");
    plugin_host host;
    try {
        check(host.load(plugin), "loading the plug-in");
    } catch (const load_error& e) {
        throw render_error(e.what());
    }
    check(host.describe(), "describing the effect");
    check(host.describe_in_context(), "describing the filter");

    effect& instance = host.new_instance();
    for (const auto& [name, value] : values) {
        // A name the plug-in lacks is an error rather than being skipped; each value is set as a
        // single real.
        parameter* p = instance.params().find(name);
        if (!p) throw render_error(fmt::format("the plug-in has no parameter \"{}\"", name));
        p->set_reals({value});
    }
    // OpenFX rows go bottom up; the picture's top row comes first in memory.
    const OfxRectI bounds{0, 0, picture.width, picture.height};
    auto source = std::make_shared<image_buffer>(bounds, 32, 0, true);
    auto output = std::make_shared<image_buffer>(bounds, 32, 0, true);
    for (int row = 0; row < picture.height; ++row)
        for (int x = 0; x < picture.width; ++x) {
            const float* p = picture.at(x, row);
            // The rows are flipped: with a height of 4, picture row 0 lands in buffer row 3.
            source->set_pixel(x, picture.height - 1 - row, {p[0], p[1], p[2], p[3]});
        }
    instance.clip_at("Source").attach(source);
    instance.clip_at("Output").attach(output);
    check(host.create_instance(instance), "creating the instance");
    // The window is declared outside the if so that it lives through the render and is destroyed
    // on return or on a throw.
    std::unique_ptr<main_window> window;
    if (open_editor) {
        window = std::make_unique<main_window>();
        // The editor is opened before render, so the render follows whatever changes were made in
        // it.
        check(host.instance_changed(instance, "Open GUI"), "pressing \"Open GUI\"");
    }
    check(host.render(instance, 0.0, bounds), "rendering");

    rgba_image result(picture.width, picture.height);
    for (int row = 0; row < picture.height; ++row)
        for (int x = 0; x < picture.width; ++x) {
            const auto v = output->pixel(x, picture.height - 1 - row);
            float* p = result.at(x, row);
            // All four channels, RGBA, are copied as float.
            for (int c = 0; c < 4; ++c) p[c] = static_cast<float>(v[c]);
        }
    return result;
}

}  // namespace zt1::tools
