/*
 * Runs the render action: finds the instance's component, reads its parameters at the render time,
 * fetches the output and source images, runs the editor first when one was asked for, and then has
 * the component map the render window from source to output in bands. The mapping is bracketed by
 * render setup, render and setdown events to the component. Fetched images are released on every
 * exit, and each failure becomes an OpenFX status instead of leaving the function as an exception.
 */
#include "ofx_plugins/ofx_render.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>

#include "framework/row_mapper.h"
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

// Gives a non-null image handle or throws NoImageEx, whether the clip lookup fails, the image
// fetch fails or the host returns no image.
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
    // In 64 bits so x2 - x1 cannot overflow int; a window {0, 0, 1920, 1080} gives w 1920 and h
    // 1080, while x2 <= x1 or y2 <= y1 throws.
    const std::int64_t w = static_cast<std::int64_t>(window.x2) - window.x1;
    const std::int64_t h = static_cast<std::int64_t>(window.y2) - window.y1;
    if (w <= 0 || h <= 0) throw NoImageEx();

    ofx_debug_line("Notify event_render_setup");
    component->handle_event(host_event(event_render_setup, invalid_id));
    ofx_debug_line("OFX Render {0} {1} {2} ", w, h, static_cast<std::uint32_t>(h * 65536 + (w % 32768) * 2 + 1));

    // Only the row interface promises to run on many threads at once: the
    // mapper keeps a component without it on this thread.
    map_rows(*component, ofx_plane_of(source), ofx_plane_of(output), {window.x1, window.y1, window.x2, window.y2},
             ofx_band_runner());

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
    // If the host leaves the window unset it stays all zeros, so ofx_process_image throws
    // NoImageEx and the render ends in the abort path.
    ofx_property_suite->propGetIntN(in_args, kOfxImageEffectPropRenderWindow, 4, window);

    // Declared before the try so the handlers' returns also release whatever was fetched.
    fetched_images images;
    try {
        ofx_read_params(effect, component, time);
        images.output = fetch(effect, kOfxImageEffectOutputClipName, time);
        images.source = fetch(effect, kOfxImageEffectSimpleSourceClipName, time);
        // exchange clears the request as it reads it, so one request opens the editor for a single
        // render only.
        if (instance->open_gui_requested.exchange(false)) {
            // A failed editor throws: nothing is written back and no picture made.
            ofx_run_gui(images.source, images.output, component);
            ofx_write_changed_params(effect, component, time);
            ofx_store_state(effect, component);
        }
        ofx_process_image(ofx_view_of(images.source), ofx_view_of(images.output), component,
                          {window[0], window[1], window[2], window[3]});
        return kOfxStatOK;
    } catch (const NoImageEx&) {
        // A nonzero answer from abort means the host is cancelling the render, which is reported
        // as success; otherwise the missing image or empty window is a failure.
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
