// The factory of the Photoshop test filter: the shared test component with a
// visible switch and a pixel mapping that every parameter changes, so that
// the adapter can be proven end to end before the effect is linked.
#include <memory>

#include "framework/export.h"
#include "ps_plugins/ps_component_factory.h"
#include "tests/support/test_component.h"

namespace {

using namespace zt1;

class ps_shim_component : public test::test_component {
public:
    static constexpr const char* invert_name = "Invert";

    void create_parameters() override
    {
        test_component::create_parameters();
        invert = std::make_shared<cparameter_boolean_v1>(weak_from_this(), invert_name, false);
        parameters.push_back(invert);
    }

    // Values leave [0, 1] on purpose: the adapter must clamp them.
    void process_pixel(std::int64_t, std::int64_t, const argb_color& in, argb_color& out) override
    {
        const float s = strength->get_descriptor().value.f / 50.0f;
        const float tint_g = tint->get_descriptor().value.c.g;
        const float r = invert->get_descriptor().value.b ? 1.0f - in.r : in.r;
        out.a = in.a;
        out.r = r * s;
        out.g = in.b;
        out.b = in.g * tint_g * 4.0f - 0.5f + static_cast<float>(steps->get_descriptor().value.i) * 0.01f;
    }

    // The events are not kept here and would only pile up over a long run.
    void handle_event(host_event event) override { passes.count(event); }

    std::shared_ptr<cparameter_boolean_v1> invert;
};

}  // namespace

// Exported as the product exports its factory, so the tests can make a second
// component of the module.
extern "C" LUMIVEX_EXPORT zt1::icomponent_v1* create_ccomponent() { return new ps_shim_component(); }

zt1::icomponent_v1* zt1::ps_create_component() { return create_ccomponent(); }
