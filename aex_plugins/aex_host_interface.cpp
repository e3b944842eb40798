/*
 * Implements the host object a component talks to. Identity queries are answered from the
 * process-wide identity and the module globals. The colour services need the call context set
 * through set_call_context and return false while it is null. convert_to_display copies the
 * picture into a temporary host world, has the host convert that world from working to view colour
 * space in place, and copies the rows back. Posted events also feed the change tracker, which
 * later yields the changed parameter indices.
 */
#include "aex_plugins/aex_host_interface.h"

#include <cstring>
#include <utility>

#include "aex_plugins/aex_call_context.h"
#include "aex_plugins/aex_color_grid.h"
#include "aex_plugins/aex_globals.h"
#include "aex_plugins/aex_host_identity.h"
#include "framework/image.h"
#include "framework/localize.h"
#include "framework/thread_language.h"
#include "platform/aesdk/ae_constants.h"
#include "platform/aesdk/pf_suites.h"

namespace zt1 {

namespace {

// The world type whose pixels have the image's layout; NONE when no world does.
AEGP_WorldType world_type_of(image_format format)
{
    switch (format) {
    case argb_8bit: return AEGP_WorldType_8;
    case argb_15bit: return AEGP_WorldType_16;
    case argb_float: return AEGP_WorldType_32;
    default: return AEGP_WorldType_NONE;
    }
}

}  // namespace

aex_host_interface::aex_host_interface(std::weak_ptr<icomponent_v1> owner) : chost_v1(std::move(owner))
{
    // Looked up once per process; every host object reports the same.
    aex_process_host_identity();
}

aex_host_interface::~aex_host_interface() = default;

std::int32_t aex_host_interface::get_host_kind() { return aex_host_kind.load(); }

std::string aex_host_interface::get_vendor() { return "Adobe"; }

std::string aex_host_interface::get_name() { return aex_process_host_identity().name; }

version_info aex_host_interface::get_version() { return aex_process_host_identity().version; }

std::int32_t aex_host_interface::get_language() { return thread_language(); }

bool aex_host_interface::get_parent_window(HWND& out)
{
    // The global is read once; when no main window is known, `out` is left unchanged.
    HWND main = aex_main_window.load();
    if (!main) return false;
    out = main;
    return true;
}

bool aex_host_interface::has_display_transform() { return context && context->view_has_transform(); }

bool aex_host_interface::display_to_working_color(argb_color& colour)
{
    // Needs both a context and its converted grid; the colour is replaced in place by the nearest
    // working colour in that grid.
    if (!context || !context->converted_grid()) return false;
    aex_nearest_working_color(context->converted_grid(), colour);
    return true;
}

bool aex_host_interface::convert_to_display(image& picture)
{
    if (!context) return false;
    const AEGP_WorldType type = world_type_of(picture.format);
    // Formats without a matching world type, and pictures without pixels, are refused before any
    // host memory is allocated.
    if (type == AEGP_WorldType_NONE || !picture.has_pixels()) return false;
    const std::size_t row_size = picture.width * image_bytes_per_pixel(picture.format);
    // row_size is the packed pixel bytes of one row; e.g. a width of 100 needs a stride of at
    // least 100 times the bytes per pixel.
    if (picture.stride < row_size) return false;

    auto& suites = context->suites();
    const auto* worlds = suites.get<AEGP_WorldSuite3>(kAEGPWorldSuite, kAEGPWorldSuiteVersion3);
    const auto* colours = suites.get<PF_ColorSettingsSuite3>(kPFColorSettingsSuite, kPFColorSettingsSuiteVersion3);
    AEGP_WorldH world = nullptr;
    if (worlds->AEGP_New(0, type, A_long(picture.width), A_long(picture.height), &world) != 0 || !world) return false;
    // Disposes the world on every return from here on, including the failed row-bytes and
    // base-address checks below.
    struct disposer {
        const AEGP_WorldSuite3* suite;
        AEGP_WorldH world;
        ~disposer() { suite->AEGP_Dispose(world); }
    } dispose_world{worlds, world};

    A_u_long row_bytes = 0;
    void* base = nullptr;
    A_Err err = worlds->AEGP_GetRowBytes(world, &row_bytes);
    if (err == 0) {
        // The base-address accessor must match the world type, since each hands back a differently
        // typed pixel pointer.
        if (type == AEGP_WorldType_8) {
            PF_Pixel8* p = nullptr;
            err = worlds->AEGP_GetBaseAddr8(world, &p);
            base = p;
        } else if (type == AEGP_WorldType_16) {
            PF_Pixel16* p = nullptr;
            err = worlds->AEGP_GetBaseAddr16(world, &p);
            base = p;
        } else {
            PF_PixelFloat* p = nullptr;
            err = worlds->AEGP_GetBaseAddr32(world, &p);
            base = p;
        }
    }
    // The host's rows may be padded, so they only need to be at least as wide as the picture's
    // rows; each row is copied with each side's own stride.
    if (err != 0 || !base || row_bytes < row_size) return false;

    auto* rows = static_cast<std::uint8_t*>(base);
    for (std::size_t y = 0; y < picture.height; ++y) std::memcpy(rows + y * row_bytes, picture.row(y), row_size);
    PF_EffectWorld effect_world{};
    // Source and destination are the same effect world, so the converted pixels land in the rows
    // that were just copied in.
    bool converted =
        worlds->AEGP_FillOutPFEffectWorld(world, &effect_world) == 0 &&
        colours->AEGP_ConvertFromWorkingToViewColorSpace(context->view(), &effect_world, &effect_world) == 0;
    // Rows are copied back whatever the outcome; the return value tells whether the host converted
    // them.
    for (std::size_t y = 0; y < picture.height; ++y) std::memcpy(picture.row(y), rows + y * row_bytes, row_size);
    return converted;
}

void aex_host_interface::post_event(host_event event)
{
    // The change is tracked only while the owning component still exists; the event is passed on
    // to the base class either way.
    if (auto c = component.lock()) changes.track(*c, event);
    chost_v1::post_event(event);
}

std::int32_t aex_host_interface::pop_changed_parameter() { return changes.pop_changed(); }

// Only the pointer is stored and nothing here deletes it, so the caller must clear it before the
// context it points at goes away.
void aex_host_interface::set_call_context(aex_call_context* new_context) { context = new_context; }

}  // namespace zt1
