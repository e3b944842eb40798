// The component of the test bundle: the shared test component with a pixel
// mapping the tests can predict, and a few switches that make it fail.
//   red   = red * Strength / 50          (Strength 100 doubles it: float output unclamped)
//   green = 1 - green
//   blue  = blue + Steps / 10
//   alpha = alpha
// Bypass passes every pixel unchanged. Steps 8 makes the render set-up throw
// the integer 7, Steps 9 throw bad_alloc, Steps 10 throw a runtime_error.
// Its state is the framework blob plus one byte counting the get_state calls
// (attaching makes one), so a test can see a state travel from one instance
// to another.
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

#include "framework/export.h"
#include "ofx_plugins/ofx_component_factory.h"
#include "tests/support/test_component.h"

namespace {

using namespace zt1;

class shim_component : public test::test_component {
public:
    void handle_event(host_event event) override
    {
        passes.count(event);
        if (event.type == event_render_setup) {
            bypassed = get_bypass();
            factor = strength->get_value() / 50.0f;
            offset = static_cast<float>(steps->get_value()) / 10.0f;
            switch (steps->get_value()) {
            case 8: throw 7;
            case 9: throw std::bad_alloc();
            case 10: throw std::runtime_error("steps at their maximum");
            default: break;
            }
        }
    }

    void process_pixel(std::int64_t, std::int64_t, const argb_color& in, argb_color& out) override
    {
        if (bypassed) {
            out = in;
            return;
        }
        out = {in.a, in.r * factor, 1.0f - in.g, in.b + offset};
    }

    std::vector<std::uint8_t> get_state() override
    {
        std::vector<std::uint8_t> state = test_component::get_state();
        state.push_back(++stores);
        return state;
    }

    bool set_state(const std::vector<std::uint8_t>& state, bool from_host) override
    {
        if (state.empty()) return false;
        if (!test_component::set_state({state.begin(), state.end() - 1}, from_host)) return false;
        stores = state.back();
        return true;
    }

private:
    bool bypassed = false;
    float factor = 1.0f;
    float offset = 0.0f;
    std::uint8_t stores = 0;
};

}  // namespace

zt1::icomponent_v1* zt1::ofx_create_component() { return new shim_component(); }

// Exported as the product bundle exports the effect's.
extern "C" LUMIVEX_EXPORT zt1::icomponent_v1* create_ccomponent() { return zt1::ofx_create_component(); }
