// Construction, parameters, events, the pixel path and the editor view.
#include "effect/lumivex.h"

#include <algorithm>
#include <exception>

#include "effect/lumivex_bypass_parameter.h"
#include "effect/editor/lumivex_ui.h"
#include "effect/pixel_lookup.h"
#include "effect/pixel_rows.h"
#include "framework/cparameter_continuous_v1.h"
#include "framework/image.h"
#include "theme/theme_server_address.h"

namespace zt1 {

// The table starts as identity and the row table is laid out from it. Because table is declared
// before row_table, it is ready when row_table is built.
lumivex::lumivex() : table(lut_init_identity), row_table(table), theme_server_base_url(get_theme_server_base_url()) {}

lumivex::~lumivex() = default;

// Hands out this object as the LUT exporter or the row processor when asked by those ids with a
// place to write. Every other name goes to the base.
bool lumivex::query_interface(std::string name, void** out)
{
    if (object_id(name) == lut_exporter_id && out != nullptr) {
        *out = static_cast<lut_exporter*>(this);
        return true;
    }
    if (object_id(name) == irow_processor_v1_id && out != nullptr) {
        *out = static_cast<irow_processor_v1*>(this);
        return true;
    }
    return ccomponent_v1::query_interface(std::move(name), out);
}

std::shared_ptr<iview_v1> lumivex::create_view() { return create_ui(); }

// Records the new view in two places: the locked weak editor pointer, which other threads read
// through current_editor, and atomically in the base's view pointer.
std::shared_ptr<lumivex_ui> lumivex::create_ui()
{
    auto ui = std::make_shared<lumivex_ui>(std::weak_ptr<icomponent_v1>(shared_from_this()));
    {
        std::lock_guard<std::mutex> lock(editor_mutex);
        editor = ui;
    }
    std::atomic_store(&view, std::shared_ptr<iview_v1>(ui));
    return ui;
}

std::shared_ptr<lumivex_ui> lumivex::current_editor()
{
    std::lock_guard<std::mutex> lock(editor_mutex);
    return editor.lock();
}

std::shared_ptr<lumivex_ui> lumivex::open_editor()
{
    auto ui = current_editor();
    if (!ui || !ui->is_open()) return nullptr;
    return ui;
}

// Pushes the parameters in the order bypass, angle, strength, hue, chroma, luminance. Angle runs 0
// to 360 and strength 0 to 100, both starting at 0. The last three run 0 to 200 from 100. A theme
// is chosen only after all of them exist.
void lumivex::create_parameters()
{
    const std::shared_ptr<icomponent_v1> self = shared_from_this();
    const std::weak_ptr<icomponent_v1> owner = self;

    bypass = std::make_shared<lumivex_bypass_parameter>(owner, bypass_name, false);
    parameters.push_back(bypass);
    angle = std::make_shared<cparameter_continuous_v1>(owner, angle_name, 0.0f, 360.0f, 0.0f);
    strength = std::make_shared<cparameter_continuous_v1>(owner, strength_name, 0.0f, 100.0f, 0.0f);
    parameters.push_back(angle);
    parameters.push_back(strength);
    hue = std::make_shared<cparameter_continuous_v1>(owner, hue_name, 0.0f, 200.0f, 100.0f);
    chroma = std::make_shared<cparameter_continuous_v1>(owner, chroma_name, 0.0f, 200.0f, 100.0f);
    luminance = std::make_shared<cparameter_continuous_v1>(owner, luminance_name, 0.0f, 200.0f, 100.0f);
    parameters.push_back(hue);
    parameters.push_back(chroma);
    parameters.push_back(luminance);

    select_store_theme();
}

void lumivex::handle_event(host_event event)
{
    switch (event.type) {
    // On attach the table goes back to identity and its inputs are forgotten, so the next render
    // set-up rebuilds it whatever the parameters are.
    case event_attach: {
        std::lock_guard<std::mutex> lock(theme_mutex);
        table.reset_to_identity();
        table_changed(std::nullopt);
        break;
    }
    case event_render_setup: rebuild_table(); break;
    case event_render: {
        auto ui = open_editor();
        if (!ui) break;
        // The rendered image goes to the open editor as its preview only while the image still
        // exists.
        if (const auto result = event.second.lock()) ui->set_preview_image(*result);
        break;
    }
    default: break;
    }
}

void lumivex::rebuild_table()
{
    // Without all six parameters the table is identity.
    if (!bypass || !angle || !strength || !hue || !chroma || !luminance) {
        std::lock_guard<std::mutex> lock(theme_mutex);
        table.reset_to_identity();
        table_changed(std::nullopt);
        return;
    }
    table_inputs wanted;
    wanted.bypass = bypass->get_descriptor().value.b != 0;
    // While bypassed, only the flag is filled in; the other inputs keep their initial values.
    if (!wanted.bypass) {
        wanted.angle = angle->get_descriptor().value.f;
        wanted.strength = strength->get_descriptor().value.f;
        wanted.chroma = chroma->get_descriptor().value.f;
        wanted.luminance = luminance->get_descriptor().value.f;
        wanted.hue = hue->get_descriptor().value.f;
    }

    std::lock_guard<std::mutex> lock(theme_mutex);
    if (!wanted.bypass) wanted.theme = theme;
    // Inputs equal to the last build leave the table as it is, so an unchanged set-up costs no
    // rebuild.
    if (built && built->builds_the_same_as(wanted)) return;
    built.reset();
    table.reset_to_identity();
    if (!wanted.bypass && theme) {
        try {
            // The angle runs backwards and the rest become factors: angle 90, strength 50 and hue
            // 100 give 270, 0.5 and 1.0.
            theme->apply_theme(table, 360.0f - wanted.angle, wanted.strength / 100.0f, wanted.hue / 100.0f,
                               wanted.chroma / 100.0f, wanted.luminance / 100.0f);
        } catch (const std::exception&) {
            // A theme whose tables hold NaN can make the post-processing lookup
            // throw; the render must go on, unchanged.
            table.reset_to_identity();
        }
    }
    // After a throw, the identity table is still recorded as built from these inputs, so the same
    // inputs do not try again.
    table_changed(wanted);
}

void lumivex::table_changed(std::optional<table_inputs> inputs)
{
    // Keeps the row path's table in step with the pixel path's before the inputs are recorded.
    row_table.assign(table);
    built = std::move(inputs);
}

void lumivex::process_pixel(std::int64_t, std::int64_t, const argb_color& in, argb_color& out)
{
    out = lookup_clamped_pixel(table, in);
}

void lumivex::process_row(std::int64_t, std::int64_t, std::span<const argb_color> in, std::span<argb_color> out)
{
    // Only as many pixels as the shorter span holds are written.
    const std::size_t count = std::min(in.size(), out.size());
#if defined(__SSE2__)
    // With SSE2 the row goes through the row table. Without it, each pixel is looked up in the
    // table the way process_pixel does it.
    map_pixel_row(row_table, in.data(), out.data(), count);
#else
    for (std::size_t i = 0; i < count; ++i) out[i] = lookup_clamped_pixel(table, in[i]);
#endif
}

std::shared_ptr<const lumivex_theme_v1> lumivex::get_current_theme()
{
    std::lock_guard<std::mutex> lock(theme_mutex);
    return theme;
}

}  // namespace zt1
