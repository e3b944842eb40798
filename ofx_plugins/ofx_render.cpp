#include "ofx_plugins/ofx_render.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <cmath>
#include <cstring>
#include <new>

#include "framework/irow_processor_v1.h"
#include "ofx_plugins/ofx_actions.h"
#include "ofx_plugins/ofx_component_registry.h"
#include "ofx_plugins/ofx_debug_line.h"
#include "ofx_plugins/ofx_globals.h"
#include "ofx_plugins/ofx_instance_access.h"
#include "ofx_plugins/ofx_parameters.h"
#include "ofx_plugins/ofx_render_bands.h"
#include "ofx_plugins/ofx_row_conversion.h"
#include "ofx_plugins/ofx_run_gui.h"
#include "ofx_plugins/ofx_state_parameter.h"

namespace zt1 {

namespace {

float read_component(const unsigned char* pixel, int bits, int c)
{
    float v = 0.0f;
    if (bits == 32) {
        std::memcpy(&v, pixel + 4 * c, 4);
    } else if (bits == 16) {
        std::uint16_t s = 0;
        std::memcpy(&s, pixel + 2 * c, 2);
        v = static_cast<float>(s) / 65535.0f;
    } else {
        v = static_cast<float>(pixel[c]) / 255.0f;
    }
    // NaN would index the colour table: it counts as black.
    if (std::isnan(v)) v = 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

// Rounded to the nearest step (halves away from zero) and kept in range, so
// values outside [0, 1] saturate instead of wrapping.
template <class T>
T quantise(float v, float top)
{
    float s = std::roundf(v * top);
    if (!(s >= 0.0f)) s = 0.0f;
    if (s > top) s = top;
    return static_cast<T>(s);
}

void write_component(unsigned char* pixel, int bits, int c, float v)
{
    if (bits == 32) {
        std::memcpy(pixel + 4 * c, &v, 4);
    } else if (bits == 16) {
        const std::uint16_t s = quantise<std::uint16_t>(v, 65535.0f);
        std::memcpy(pixel + 2 * c, &s, 2);
    } else {
        pixel[c] = quantise<std::uint8_t>(v, 255.0f);
    }
}

// The same through process_pixel, one pixel at a time, for a component
// without the row interface.
void render_pixel_by_pixel(const ofx_image_view& source, const ofx_image_view& output, icomponent_v1& component,
                           std::int64_t x_begin, std::int64_t x_end, std::int64_t y1, std::int64_t y2)
{
    for (std::int64_t y = y1; y < y2; ++y) {
        if (!output.contains(x_begin, y) || !source.contains(x_begin, y)) continue;
        for (std::int64_t x = x_begin; x < x_end; ++x) {
            argb_color in;
            if (source.bits != 0) {
                const unsigned char* from = source.at(x, y);
                in.r = read_component(from, source.bits, 0);
                in.g = read_component(from, source.bits, 1);
                in.b = read_component(from, source.bits, 2);
                in.a = read_component(from, source.bits, 3);
            }
            argb_color out;
            component.process_pixel(x, y, in, out);
            if (output.bits != 0) {
                unsigned char* to = output.at(x, y);
                write_component(to, output.bits, 0, out.r);
                write_component(to, output.bits, 1, out.g);
                write_component(to, output.bits, 2, out.b);
                write_component(to, output.bits, 3, out.a);
            }
        }
    }
}

// The rows [first, end) of the part of the window both images cover, from
// x_begin to x_end, through the component's row interface: read into
// colours, mapped in place and written back, a piece of a row at a time.
struct row_render {
    const ofx_image_view& source;
    const ofx_image_view& output;
    irow_processor_v1& rows;
    std::int64_t x_begin, x_end;

    // On the stack, so host threads allocate nothing. Short pieces keep the
    // reads from the source spread among the mapping work, so memory and
    // arithmetic overlap: 512 pixels rendered float frames about a tenth slower.
    static constexpr std::int64_t piece = 64;

    void operator()(std::int64_t first, std::int64_t end) const
    {
        argb_color colours[piece];
        for (std::int64_t y = first; y < end; ++y) {
            if (!output.contains(x_begin, y) || !source.contains(x_begin, y)) continue;
            for (std::int64_t x = x_begin; x < x_end; x += piece) {
                const auto count = static_cast<std::size_t>(std::min(x_end - x, piece));
                ofx_read_row(source.at(x, y), source.bits, colours, count);
                rows.process_row(x, y, {colours, count}, {colours, count});
                ofx_write_row(colours, output.at(x, y), output.bits, count);
            }
        }
    }
};

// Every image fetched is released, source first, whatever way the render ends.
struct fetched_images {
    OfxPropertySetHandle output = nullptr;
    OfxPropertySetHandle source = nullptr;
    ~fetched_images()
    {
        if (source) ofx_image_effect_suite->clipReleaseImage(source);
        if (output) ofx_image_effect_suite->clipReleaseImage(output);
    }
};

OfxPropertySetHandle fetch(OfxImageEffectHandle effect, const char* clip_name, double time)
{
    OfxImageClipHandle clip = nullptr;
    OfxPropertySetHandle image = nullptr;
    if (ofx_image_effect_suite->clipGetHandle(effect, clip_name, &clip, nullptr) != kOfxStatOK ||
        ofx_image_effect_suite->clipGetImage(clip, time, nullptr, &image) != kOfxStatOK || image == nullptr)
        throw NoImageEx();
    return image;
}

}  // namespace

void ofx_process_image(const ofx_image_view& source, const ofx_image_view& output,
                       const std::shared_ptr<icomponent_v1>& component, OfxRectI window)
{
    const std::int64_t w = static_cast<std::int64_t>(window.x2) - window.x1;
    const std::int64_t h = static_cast<std::int64_t>(window.y2) - window.y1;
    if (w <= 0 || h <= 0) throw NoImageEx();

    ofx_debug_line("Notify event_render_setup");
    component->handle_event(host_event(event_render_setup, invalid_id));
    ofx_debug_line("OFX Render {0} {1} {2} ", w, h, static_cast<std::uint32_t>(h * 65536 + (w % 32768) * 2 + 1));

    // Only the part of the window that both images cover is rendered; the
    // clipping is worked out once per row, not per pixel.
    const std::int64_t x_begin = std::max<std::int64_t>({window.x1, source.bounds.x1, output.bounds.x1});
    const std::int64_t x_end = std::min<std::int64_t>({window.x2, source.bounds.x2, output.bounds.x2});
    if (x_end > x_begin) {
        // Only the row interface promises to run on many threads at once.
        if (irow_processor_v1* rows = find_row_processor(*component))
            ofx_render_in_bands(window.y1, window.y2, x_end - x_begin, row_render{source, output, *rows, x_begin, x_end});
        else
            render_pixel_by_pixel(source, output, *component, x_begin, x_end, window.y1, window.y2);
    }

    ofx_debug_line("Notify event_render");
    component->handle_event(host_event(event_render, invalid_id));
    ofx_debug_line("Notify event_render_setdown");
    component->handle_event(host_event(event_render_setdown, invalid_id));
}

OfxStatus ofx_render(OfxImageEffectHandle effect, OfxPropertySetHandle in_args)
{
    ofx_instance_data* data = ofx_instance_of(effect);
    if (!data) return kOfxStatFailed;
    // Copied out of the registry: a concurrent destroy cannot take the component away mid-render.
    auto found = ofx_components.find(data->token);
    if (!found) {
        ofx_debug_line("Component not found! Token was {0}", data->token);
        return kOfxStatFailed;
    }
    const std::shared_ptr<ofx_instance_data> instance = found->first;
    const std::shared_ptr<icomponent_v1> component = found->second;
    if (!component) return kOfxStatFailed;

    double time = 0.0;
    ofx_property_suite->propGetDouble(in_args, kOfxPropTime, 0, &time);
    int window[4] = {0, 0, 0, 0};
    ofx_property_suite->propGetIntN(in_args, kOfxImageEffectPropRenderWindow, 4, window);

    fetched_images images;
    try {
        ofx_read_params(effect, component, time);
        images.output = fetch(effect, kOfxImageEffectOutputClipName, time);
        images.source = fetch(effect, kOfxImageEffectSimpleSourceClipName, time);
        if (instance->open_gui_requested.exchange(false)) {
            // A failed editor leaves nothing to write back and no picture made.
            if (!ofx_run_gui(images.source, images.output, component)) return kOfxStatFailed;
            ofx_write_changed_params(effect, component, time);
            ofx_store_state(effect, component);
        }
        ofx_process_image(ofx_view_of(images.source), ofx_view_of(images.output), component,
                          {window[0], window[1], window[2], window[3]});
        return kOfxStatOK;
    } catch (const NoImageEx&) {
        return ofx_image_effect_suite->abort(effect) ? kOfxStatOK : kOfxStatFailed;
    } catch (const std::bad_alloc& e) {
        // The output was not rendered: never report success for it.
        ofx_debug_line("Exception: {0}", e.what());
        return kOfxStatErrMemory;
    } catch (const std::exception& e) {
        ofx_debug_line("Exception: {0}", e.what());
        return kOfxStatFailed;
    }
}

}  // namespace zt1
