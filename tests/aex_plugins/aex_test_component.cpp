/*
 * Extends the shared test component. An environment variable can rename it, and Radius and Gain
 * are appended after the shared parameters. A host value of 7 for Steps makes it change Strength,
 * Bypass and Tint itself, and each pixel is computed by shim_pixel from Strength and Bypass.
 */
#include "tests/aex_plugins/aex_test_component.h"

#include <cstdlib>

namespace zt1::aex_testing {

std::string aex_test_component::get_name()
{
    const char* name = std::getenv("LUMIVEX_TEST_COMPONENT_NAME");
    // An empty variable counts as unset.
    return name && *name ? name : test_component::get_name();
}

void aex_test_component::create_parameters()
{
    test_component::create_parameters();
    auto self = weak_from_this();
    radius = std::make_shared<cparameter_integral_v1>(self, radius_name, 0, 15, 3);
    gain = std::make_shared<cparameter_continuous_v1>(self, gain_name, 0.0f, 99.5f, 10.0f);
    parameters.push_back(radius);
    parameters.push_back(gain);
}

void aex_test_component::handle_event(host_event event)
{
    test_component::handle_event(event);
    // Runs after the base handler, so the edits follow any change it made.
    if (event.type == event_value_from_host && event.id == object_id(steps_name) && steps &&
        steps->get_value() == editor_trigger_steps) {
        strength->set_value(25.0f, false);
        bypass->set_value(true, false);
        tint->set_value(editor_tint, false);
    }
}

void aex_test_component::process_pixel(std::int64_t, std::int64_t, const argb_color& in, argb_color& out)
{
    out = shim_pixel(strength->get_value(), bypass->get_value(), in);
}

}  // namespace zt1::aex_testing
