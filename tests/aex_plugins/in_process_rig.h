/*
 * Runs the adapter's pieces in this process against the fake host. The constructor makes a 5 x 3
 * instance, fills the in-data with the fake host's callbacks, ids, suites and a 1/30 time base,
 * runs global set-up, and only then attaches the test component to the host object. The destructor
 * reverses that order, detaching first and calling global set-down last. Tests use inst, in,
 * component and object directly.
 */
#pragma once
// The adapter's pieces called in this process against the fake host: one
// instance with a 5 x 3 layer, global set-up done, the test component
// attached to a host object.
#include <gtest/gtest.h>

#include <memory>

#include "aex_plugins/aex_commands.h"
#include "aex_plugins/aex_host_interface.h"
#include "tests/aex_plugins/aex_test_component.h"
#include "tests/hosts/aex/fake_aex_host.h"
#include "tests/hosts/aex/host_callbacks.h"

namespace zt1::fake_aex {

struct in_process {
    // host is declared before inst, so it is built first and the initialiser make_instance(host,
    // depth) can use it.
    fake_aex_host host{LUMIVEX_AEX_TEST_MODULE};
    effect_instance& inst;
    PF_InData in{};
    std::shared_ptr<aex_testing::aex_test_component> component = std::make_shared<aex_testing::aex_test_component>();
    std::shared_ptr<aex_host_interface> object = std::make_shared<aex_host_interface>(component);

    explicit in_process(application app = application::after_effects, pixel_depth depth = pixel_depth::bits8)
        : inst(make_instance(host, depth))
    {
        host.set_application(app);
        // AEGP effect references are offered only when the application is After Effects.
        host.aegp().set_effect_refs_available(app == application::after_effects);
        in.inter = interact_callbacks();
        in.utils = util_callbacks();
        in.effect_ref = inst.effect_ref();
        in.appl_id = host.appl_id();
        in.time_step = 1;
        in.time_scale = 30;
        in.pica_basicP = host_suites::basic_suite();
        PF_OutData out{};
        EXPECT_EQ(aex_global_setup(&in, &out), PF_Err_NONE);
        component->attach_host(object);
    }
    ~in_process()
    {
        component->detach_host();
        aex_global_setdown(&in);
    }

    static effect_instance& make_instance(fake_aex_host& h, pixel_depth depth)
    {
        pixel_world layer(5, 3, depth);
        // Only 8-bit layers get the pattern. At (2, 1) the pixel is {255, 100, 100, 7}, and x * 50
        // and y * 100 stay within a byte for a 5 x 3 layer.
        if (depth == pixel_depth::bits8)
            layer.fill8([](int x, int y) { return PF_Pixel{255, A_u_char(x * 50), A_u_char(y * 100), 7}; });
        return h.add_instance(layer);
    }
};

}  // namespace zt1::fake_aex
