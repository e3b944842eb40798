/*
 * Builds the rig that the filter tests share: a fake host loads the filter module, and a second
 * component, the probe, is made in-process from the same module's create_ccomponent export and
 * attached to a recording host. expected() turns the probe into a reference renderer: it runs the
 * probe on every pixel of a document and blends the result by the selection mask, giving tests an
 * output to compare with the host's. The registry helpers read and write the filter's stored state
 * under its plug-in uuid. The parameter helpers and patterned_document give tests actions and
 * inputs.
 */
#include "tests/ps_plugins/ps_filter_fixture.h"

#include <dlfcn.h>

#include <stdexcept>

#include "framework/iparameter_v1.h"
#include "identity/ps_plugin_identity.h"
#include "ps_plugins/ps_param_key.h"
#include "ps_plugins/ps_persistent_state.h"
#include "ps_plugins/ps_samples.h"

namespace zt1::test {

ps_filter_rig::ps_filter_rig() : host_(std::make_unique<ps_fake_host>(LUMIVEX_PS_FILTER))
{
    module_ = host_->module_handle();
    using factory = icomponent_v1* (*)();
    // The symbol is looked up in the module the fake host has already loaded, so host_ must exist
    // first.
    auto make = reinterpret_cast<factory>(dlsym(module_, "create_ccomponent"));
    if (!make) throw std::runtime_error("filter module exports no create_ccomponent");
    probe_ = std::shared_ptr<icomponent_v1>(make());
    probe_host_ = std::make_shared<test::recording_host>(probe_);
    probe_->attach_host(probe_host_);
}

ps_filter_rig::~ps_filter_rig()
{
    // The probe is detached from its host before either of them is released.
    probe_->detach_host();
    probe_host_.reset();
    probe_.reset();
}

std::vector<std::uint8_t> ps_filter_rig::registry_state()
{
    const auto* entry = ps_descriptor_registry::process().find(ps_plugin_uuid);
    const ps_descriptor_value* v = entry ? entry->descriptor.find(ps_state_item_key) : nullptr;
    // Returns an empty vector when there is no entry or the entry lacks the state item.
    return v ? v->bytes : std::vector<std::uint8_t>{};
}

void ps_filter_rig::set_registry_state(const std::vector<std::uint8_t>& bytes)
{
    ps_descriptor d;
    d.put(ps_state_item_key, ps_descriptor_value::of_data(bytes));
    ps_descriptor_registry::process().put(ps_plugin_uuid, d, true);
}

// Sets the state on the probe, throwing if it is refused, then runs the probe on every pixel
// between render setup and setdown. Each channel is blended by the mask m as f = in + (out − in) ×
// m: with in 0.2, out 0.6 and m 0.5 the expected value is 0.4, and m 0 keeps the input.
ps_document ps_filter_rig::expected(const ps_document& original, const std::vector<std::uint8_t>& state)
{
    if (!probe_->set_state(state, true)) throw std::runtime_error("the probe refuses the state");
    probe_->handle_event(host_event(event_render_setup, invalid_id));
    ps_document out = original;
    const bool sixteen = original.depth() == 16;
    for (std::int32_t y = 0; y < original.height(); ++y)
        for (std::int32_t x = 0; x < original.width(); ++x) {
            // With no selection, every pixel counts as fully selected.
            float m = 1.0f;
            if (const auto& s = original.selection()) {
                // The row is widened to size_t before the multiply, so large documents do not
                // overflow int.
                const std::uint16_t v = s->samples[static_cast<std::size_t>(y) * original.width() + x];
                m = s->depth == 16 ? ps_mask16_to_float(v) : ps_mask8_to_float(static_cast<std::uint8_t>(v));
            }
            // The mask goes in as alpha, and channels 0 to 2 go in as red, green and blue.
            float in[4] = {m, 0.0f, 0.0f, 0.0f};
            for (std::size_t c = 0; c < 3; ++c) {
                const std::uint16_t v = original.at(c, x, y);
                in[c + 1] = sixteen ? ps_sample16_to_float(v) : ps_sample8_to_float(static_cast<std::uint8_t>(v));
            }
            const argb_color source{in[0], in[1], in[2], in[3]};
            argb_color mapped = source;
            probe_->process_pixel(x, y, source, mapped);
            const float o[4] = {mapped.a, mapped.r, mapped.g, mapped.b};
            for (std::size_t c = 0; c < 3; ++c) {
                const float f = in[c + 1] + (o[c + 1] - in[c + 1]) * m;
                out.at(c, x, y) = sixteen ? ps_float_to_sample16(f) : ps_float_to_sample8(f);
            }
        }
    probe_->handle_event(host_event(event_render_setdown, invalid_id));
    return out;
}

std::vector<std::shared_ptr<iparameter_v1>> ps_filter_rig::visible_parameters()
{
    std::vector<std::shared_ptr<iparameter_v1>> visible;
    for (std::int32_t i = 0; i < probe_->get_parameter_count(); ++i) {
        auto p = probe_->get_parameter_by_index(i);
        // Parameters with the hidden flag are left out.
        if ((p->get_flags() & parameter_flag_hidden) == 0) visible.push_back(p);
    }
    return visible;
}

std::shared_ptr<iparameter_v1> ps_filter_rig::continuous_parameter()
{
    for (auto& p : visible_parameters())
        if (p->get_kind() == parameter_kind_continuous) return p;
    // Reached only when no visible parameter is continuous.
    throw std::runtime_error("the filter has no visible continuous parameter");
}

ps_recorded_action ps_filter_rig::action_setting(iparameter_v1& parameter, double value)
{
    ps_recorded_action action;
    action.descriptor.put(ps_param_key(parameter.get_id()), ps_descriptor_value::of_float(value));
    return action;
}

// Fills the document from a seed derived from its size: 8, 4 and 8 give 8·31 + 4·7 + 8 = 284. The
// left quarter of the selection is 0 and the right quarter is full (255, or 32768 at 16 bits); the
// middle is (x·37 + y·11) mod (full + 1). At width 8, x 0–1 are unselected, x 6–7 are full, and
// (3, 1) gives 122.
ps_document patterned_document(std::int32_t width, std::int32_t height, std::int32_t depth,
                               std::int32_t selection_depth)
{
    ps_document doc = ps_document::rgb(width, height, depth);
    doc.fill_pattern(static_cast<std::uint32_t>(width * 31 + height * 7 + depth));
    const std::int32_t full = selection_depth == 16 ? 32768 : 255;
    doc.select(selection_depth, [=](std::int32_t x, std::int32_t y) -> std::uint16_t {
        if (x < width / 4) return 0;
        if (x >= width - width / 4) return static_cast<std::uint16_t>(full);
        return static_cast<std::uint16_t>((x * 37 + y * 11) % (full + 1));
    });
    return doc;
}

std::string code(std::uint32_t value) { return ps_code_text(value); }

}  // namespace zt1::test
