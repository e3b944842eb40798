#pragma once
// The component the adapter's test module makes: the shared test component
// with two more parameters (an integral slider and a float slider with a
// narrow range), a pixel function that shows its parameters, and one host
// value that makes it change other parameters as the editor would.
#include "tests/support/test_component.h"

namespace zt1::aex_testing {

// Parameters in host order 1..6.
inline constexpr const char* radius_name = "Radius";  // integral 0..15, default 3
inline constexpr const char* gain_name = "Gain";      // continuous 0..99.5, default 10

// "Steps" set to this value by the host makes the component set Strength to
// 25, switch Bypass on and set Tint to editor_tint, as an edit in the editor.
inline constexpr std::int32_t editor_trigger_steps = 7;
inline constexpr argb_color editor_tint{1.0f, 0.2f, 0.4f, 0.6f};

// What process_pixel computes: identity under bypass, else red scaled by
// strength / 100 and green inverted.
inline argb_color shim_pixel(float strength, bool bypass, const argb_color& in)
{
    if (bypass) return in;
    return {in.a, in.r * (strength / 100.0f), 1.0f - in.g, in.b};
}

class aex_test_component : public test::test_component {
public:
    // LUMIVEX_TEST_COMPONENT_NAME, when set, renames the component.
    std::string get_name() override;
    void create_parameters() override;
    void handle_event(host_event event) override;
    void process_pixel(std::int64_t x, std::int64_t y, const argb_color& in, argb_color& out) override;

    std::shared_ptr<cparameter_integral_v1> radius;
    std::shared_ptr<cparameter_continuous_v1> gain;
};

}  // namespace zt1::aex_testing
