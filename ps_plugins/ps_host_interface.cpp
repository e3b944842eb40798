/*
 * Implements the Photoshop host object apart from its pixel work: identity queries, the parent
 * window and document colour space taken from ps_current_context, and colour conversion through
 * the colour space suite, which is acquired anew for each conversion call. It also keeps two
 * pieces of state the dialog loop relies on. request_refresh and value events raise
 * pending_renders, which render consumes, and a reset event sets the cancel flag.
 */
#include "ps_plugins/ps_host_interface.h"

#include <vector>

#include "framework/build_constants.h"
#include "framework/host_kind.h"
#include "framework/localize.h"
#include "framework/thread_language.h"
#include "platform/pssdk/ps_color_space_suite.h"
#include "platform/pssdk/ps_image_modes.h"
#include "ps_plugins/ps_call_context.h"
#include "ps_plugins/ps_module_state.h"

namespace zt1 {
namespace {

std::uint8_t to_byte(float f)
{
    // NaN fails the comparison and becomes 0; the cast truncates, so 0.999 gives 254.
    f = f >= 0.0f ? f : 0.0f;  // also not a number
    f = f <= 1.0f ? f : 1.0f;
    return static_cast<std::uint8_t>(f * 255.0f);
}

std::int16_t document_color_space()
{
    if (ps_current_context && ps_current_context->document_info)
        return ps_color_space_of_mode(static_cast<std::int16_t>(ps_current_context->document_info->imageMode));
    // Without a current call or document info, RGB is assumed.
    return plugIncolorServicesRGBSpace;
}

}  // namespace

std::shared_ptr<image> ps_make_image(std::size_t width, std::size_t height, image_format format)
{
    return std::make_shared<image>(width, height, format);
}

ps_host_interface::ps_host_interface(std::weak_ptr<icomponent_v1> owner) : chost_v1(std::move(owner)) {}

ps_host_interface::~ps_host_interface()
{
    mask.reset();
    result.reset();
    source.reset();
}

bool ps_host_interface::query_interface(std::string name, void** out)
{
    return answer_interface(this, ps_host_interface_id, name, out);
}

std::int32_t ps_host_interface::get_host_kind() { return host_kind_photoshop; }

std::string ps_host_interface::get_vendor() { return build::maker_name; }

std::string ps_host_interface::get_name() { return "ps"; }

version_info ps_host_interface::get_version()
{
    return {static_cast<std::int32_t>(ps_host_version[0]), static_cast<std::int32_t>(ps_host_version[1]),
            static_cast<std::int32_t>(ps_host_version[2]), static_cast<std::int32_t>(ps_host_version[3])};
}

std::int32_t ps_host_interface::get_language() { return thread_language(); }

bool ps_host_interface::get_parent_window(HWND& out)
{
    // The window comes from the filter record of the call in progress, so outside a call there is
    // none.
    if (!ps_current_context || !ps_current_context->filter_record) return false;
    const auto* platform = static_cast<const PlatformData*>(ps_current_context->filter_record->platformData);
    if (!platform) return false;
    out = reinterpret_cast<HWND>(platform->hwnd);
    return true;
}

bool ps_host_interface::has_display_transform() { return true; }

// Builds a grid of 18 x 18 x 18 colours (0 to 255 in steps of 15), converts each from colour_space
// to monitor RGB, and replaces the given colour with the grid colour whose monitor form is nearest
// by squared distance.
bool ps_host_interface::display_to_working_color(argb_color& colour)
{
    ps_scoped_suite<PSColorSpaceSuite1> suite(kPSColorSpaceSuite, kPSColorSpaceSuiteVersion1);
    if (!suite) return false;
    std::size_t i = 0;
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15, ++i) {
                // The first byte of each four-byte pixel is left at 0.
                std::uint8_t in[4] = {0, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                      static_cast<std::uint8_t>(b)};
                std::uint8_t out[4] = {};
                float* entry = colour_table[i];
                // A failed conversion leaves the entry black, so that entry can still be chosen
                // for dark colours.
                entry[0] = entry[1] = entry[2] = entry[3] = 0.0f;
                if (suite->ConvertToMonitorRGB(static_cast<std::int16_t>(colour_space), in, out, 1) == kSPNoError) {
                    entry[1] = static_cast<float>(out[1]) / 255.0f;
                    entry[2] = static_cast<float>(out[2]) / 255.0f;
                    entry[3] = static_cast<float>(out[3]) / 255.0f;
                }
            }
    std::size_t best = 0;
    float best_distance = 0.0f;
    for (std::size_t k = 0; k < std::size(colour_table); ++k) {
        const float dr = colour_table[k][1] - colour.r;
        const float dg = colour_table[k][2] - colour.g;
        const float db = colour_table[k][3] - colour.b;
        const float d = dr * dr + dg * dg + db * db;
        // The strict less-than keeps the lowest index on a tie.
        if (k == 0 || d < best_distance) {
            best = k;
            best_distance = d;
        }
    }
    // The index unpacks as r, g and b digits in base 18: 2*324 + 5*18 + 7 = 745 gives 30, 75 and
    // 105, each over 255.
    colour.r = static_cast<float>(best / (18 * 18) * 15) / 255.0f;
    colour.g = static_cast<float>(best / 18 % 18 * 15) / 255.0f;
    colour.b = static_cast<float>(best % 18 * 15) / 255.0f;
    return true;
}

bool ps_host_interface::convert_to_display(image& picture)
{
    ps_scoped_suite<PSColorSpaceSuite1> suite(kPSColorSpaceSuite, kPSColorSpaceSuiteVersion1);
    if (!suite) return false;
    // An empty or non-float image is left as it is, yet reported as converted.
    if (!picture.has_pixels() || picture.format != argb_float) return true;
    const std::int16_t space = document_color_space();
    std::vector<std::uint8_t> in(picture.width * 4);
    std::vector<std::uint8_t> out(picture.width * 4);
    for (std::size_t y = 0; y < picture.height; ++y) {
        float* row = reinterpret_cast<float*>(picture.row(y));
        for (std::size_t i = 0; i < picture.width * 4; ++i) in[i] = to_byte(row[i]);
        // Each row passes through 8-bit bytes; a row whose conversion fails keeps its original
        // floats.
        if (suite->ConvertToMonitorRGB(space, in.data(), out.data(), static_cast<std::uint32_t>(picture.width)) ==
            kSPNoError)
            for (std::size_t i = 0; i < picture.width * 4; ++i) row[i] = static_cast<float>(out[i]) / 255.0f;
    }
    return true;
}

bool ps_host_interface::request_refresh()
{
    // Counting here is what lets render run after the refresh; render resets the count.
    ++pending_renders;
    return chost_v1::request_refresh();
}

void ps_host_interface::post_event(host_event event)
{
    // Value events count toward a render; a reset event raises the cancel flag, which
    // take_cancel_request reads and clears.
    if (event.type == event_value_from_host || event.type == event_value_changed)
        ++pending_renders;
    else if (event.type == event_reset)
        cancel = true;
    chost_v1::post_event(event);
}

bool ps_host_interface::take_cancel_request()
{
    const bool was = cancel;
    cancel = false;
    return was;
}

bool ps_host_interface::view_is_open()
{
    auto owner = component.lock();
    if (!owner) return false;
    auto v = owner->get_view();
    return v && v->is_open();
}

}  // namespace zt1
