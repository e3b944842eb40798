// lumivex_gallery: every control of the UI kit and of the editor in one real
// window, with the pictures every plug-in embeds; --png writes the window to
// a PNG file (headless too), --scale draws it at an interface scale.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "framework/ccomponent_v1.h"
#include "framework/chost_v1.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/font_faces.h"
#include "platform/win32/window_present.h"
#include "tools/gallery/editor_gallery.h"
#include "tools/gallery/gallery_options.h"
#include "tools/gallery/gallery_page.h"
#include "tools/gallery/gallery_window.h"
#include "tools/gallery/kit_gallery.h"
#include "tools/gallery/sample_folder.h"

namespace {

using namespace VSTGUI;
using namespace zt1::tools;

// The page in points: the kit's controls top left, the editor's controls
// top right; below them the kit's dialogs, and the editor's buttons and
// pictures on the right.
constexpr CRect kPage(0, 0, 1640, 1070);
constexpr CRect kKitArea(20, 16, 680, 540);
constexpr CRect kEditorArea(700, 16, 1620, 540);
constexpr CRect kDialogArea(20, 560, 1080, 1050);
constexpr CRect kEditorPictureArea(1100, 560, 1620, 1050);

int run(const gallery_options& options)
{
    if (options.png.empty() && !zt1::win32::has_display()) {
        std::fprintf(stderr, "lumivex_gallery: no display to show the window on; give --png <file>\n");
        return 2;
    }
    // The preview reaches its host through a component, as in the editor.
    auto component = std::make_shared<zt1::ccomponent_v1>();
    component->attach_host(std::make_shared<zt1::chost_v1>(component));
    sample_folder folder;

    gallery_window window(static_cast<int>(std::ceil(kPage.getWidth() * options.scale)),
                          static_cast<int>(std::ceil(kPage.getHeight() * options.scale)), "Lumivex gallery");
    auto frame = owned(new CFrame(kPage));
    frame->setZoom(options.scale);
    frame->setBackgroundColor(kGalleryPage);
    if (!frame->open(window.handle())) {
        std::fprintf(stderr, "lumivex_gallery: the window could not be opened\n");
        return 1;
    }
    add_kit_controls(frame, kKitArea);
    add_editor_controls(frame, kEditorArea, component);
    add_kit_dialogs(frame, kDialogArea, folder.path().string());
    add_editor_pictures(frame, kEditorPictureArea);
    frame->idle();

    int status = 0;
    if (!options.png.empty()) {
        if (!frame->renderToPNG(options.png)) {
            std::fprintf(stderr, "lumivex_gallery: could not write %s\n", options.png.c_str());
            status = 1;
        }
    } else {
        window.run(frame);
    }
    frame->close();
    component->detach_host();
    return status;
}

}  // namespace

// Cairo and fontconfig keep their font caches for the whole process: given
// back at the end, so that a leak checker sees only real leaks.
int release_font_caches(int status)
{
    releaseFontFaces();
    cairo_debug_reset_static_data();
    FcFini();
    return status;
}

int main(int argc, char** argv)
{
    try {
        return release_font_caches(run(parse_gallery_options(std::vector<std::string>(argv + 1, argv + argc))));
    } catch (const gallery_usage_error& e) {
        std::fprintf(stderr, "lumivex_gallery: %s\n%s", e.what(), gallery_usage());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumivex_gallery: %s\n", e.what());
        return 1;
    }
}
