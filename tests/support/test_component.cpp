/*
 * Builds the test component's four parameters and its view, and records each host event it gets.
 * create_parameters fills the public parameter pointers and the parameters list in index order.
 * create_view picks the view from LUMIVEX_TEST_VIEW and keeps it in view, which get_fake_view,
 * open_view and handle_event read back. make_attached_component puts the component under a shared
 * pointer and joins it to a recording host that holds it.
 */
#include "tests/support/test_component.h"

#include <cstdlib>
#include <string_view>

#include "tests/support/refusing_view.h"
#include "tests/support/throwing_view.h"

namespace zt1::test {

void test_component::create_parameters()
{
    // weak_from_this is empty unless the component is already owned by a shared_ptr, as
    // make_attached_component arranges.
    auto self = weak_from_this();
    strength = std::make_shared<cparameter_continuous_v1>(self, strength_name, 0.0f, 100.0f, 50.0f);
    steps = std::make_shared<cparameter_integral_v1>(self, steps_name, 0, 10, 5);
    // Both branches keep the name "Bypass", so only the flags tell the two setups apart.
    if (with_bypass_) {
        bypass = std::make_shared<bypass_parameter>(self, bypass_name, false);
    } else {
        bypass = std::make_shared<cparameter_boolean_v1>(self, bypass_name, false);
    }
    tint = std::make_shared<cparameter_color_v1>(self, tint_name, tint_default);
    parameters.push_back(strength);
    parameters.push_back(steps);
    parameters.push_back(bypass);
    parameters.push_back(tint);
}

std::shared_ptr<iview_v1> test_component::create_view()
{
    const char* kind = std::getenv("LUMIVEX_TEST_VIEW");
    // An unset variable compares as empty, so it falls through every switch to a plain fake_view.
    const std::string_view value = kind ? kind : "";
    if (value == refusing_view_switch)
        view = std::make_shared<refusing_view>();
    else if (auto throwing = throwing_view::for_switch(value, weak_from_this()))
        view = throwing;
    else if (value == holding_view_switch) {
        view = std::make_shared<holding_view>(weak_from_this(), passes);
        passes.slow_next_setup = true;
    } else
        view = std::make_shared<fake_view>();
    return view;
}

void test_component::handle_event(host_event event)
{
    passes.count(event);
    // A snapshot taken at the moment of the event, after the tally has counted it.
    handled.push_back({event, get_parameter_count(), view != nullptr});
}

std::shared_ptr<fake_view> test_component::open_view()
{
    // open_view ignores create_view's return value and reads the kept view back through
    // get_fake_view, whose cast gives null for a view that is not a fake_view.
    create_view();
    auto v = get_fake_view();
    v->set_open(true);
    return v;
}

std::shared_ptr<fake_view> test_component::get_fake_view() { return std::dynamic_pointer_cast<fake_view>(view); }

attached_component make_attached_component(bool with_bypass)
{
    attached_component rig;
    rig.component = std::make_shared<test_component>(with_bypass);
    rig.host = std::make_shared<recording_host>(rig.component);
    rig.component->attach_host(rig.host);
    return rig;
}

}  // namespace zt1::test
