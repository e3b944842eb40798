/*
 * Tests the framework component's identity, interface query, host attach and detach, parameter
 * lookups and bypass, mostly through test_component and a recording host built by
 * make_attached_component. Attaching creates the parameters before the attach event is handled and
 * keeps the state of that moment for restore_initial_state. Detaching drops the view, posts the
 * detach event and then removes the parameters, while a stored reference state survives. A second
 * attach without a detach replaces the whole parameter set, and later events go only to the new
 * host.
 */
#include <gtest/gtest.h>

#include "framework/ccomponent_v1.h"
#include "framework/tutorials_address.h"
#include "platform/win32/shell.h"
#include "tests/support/test_component.h"

using namespace zt1;
using namespace zt1::test;

TEST(Component, Identity)
{
    auto component = std::make_shared<ccomponent_v1>();
    EXPECT_EQ(component->get_name(), "Lumivex");
    EXPECT_EQ(component->get_vendor(), "Zentaro");
    // The build id of the program that links it: the neutral one here.
    EXPECT_EQ(component->get_identifier(), "com.zentaro.lumivextools");
    EXPECT_EQ(component->get_version(), (version_info{1, 1, 0, 0}));
    // The tutorials address is the web site constant followed by a fixed path and id, and the site
    // constant must start with https.
    EXPECT_EQ(tutorials_address(), std::string(maker_web_site) + "/products/tutorials.php?id=48");
    EXPECT_EQ(std::string(maker_web_site).rfind("https://", 0), 0u);
    // The base component creates no view of its own.
    EXPECT_EQ(component->create_view(), nullptr);

    argb_color out{0.1f, 0.2f, 0.3f, 0.4f};
    // The base component's process_pixel leaves the output colour exactly as it was given.
    component->process_pixel(3, 4, argb_color{1.0f, 1.0f, 1.0f, 1.0f}, out);
    EXPECT_EQ(out, (argb_color{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(Component, AnswersOnlyItsOwnClassNameAlsoWhenDerived)
{
    auto component = std::make_shared<test_component>();
    void* out = nullptr;
    EXPECT_TRUE(component->query_interface("ccomponent_v1", &out));
    // The answer is the pointer to the ccomponent_v1 base, adjusted by static_cast, not the
    // derived object's address.
    EXPECT_EQ(out, static_cast<void*>(static_cast<ccomponent_v1*>(component.get())));
    for (const char* name : {"iobject", "icomponent_v1", "chost_v1", "test_component"}) {
        // A non-null sentinel shows that a refused query writes nullptr.
        out = reinterpret_cast<void*>(1);
        EXPECT_FALSE(component->query_interface(name, &out)) << name;
        EXPECT_EQ(out, nullptr) << name;
    }
    // A null out pointer is refused even for the right name.
    EXPECT_FALSE(component->query_interface("ccomponent_v1", nullptr));
}

TEST(Component, NewComponentHasNothingAttached)
{
    auto component = std::make_shared<test_component>();
    EXPECT_EQ(component->get_host(), nullptr);
    EXPECT_EQ(component->get_view(), nullptr);
    EXPECT_EQ(component->get_parameter_count(), 0);
    EXPECT_EQ(component->get_parameter_by_index(0), nullptr);
    EXPECT_FALSE(component->has_bypass_parameter());
    // Nothing was stored at attach time, so there is nothing to restore.
    EXPECT_FALSE(component->restore_initial_state());
    // Nothing attached: nothing to post to, nothing to break.
    component->detach_host();
    component->undo();
    component->redo();
    // Shell opens are recorded instead of run.
    zt1::win32::test::set_shell_record_only(true);
    // The record is the process's: only what this test adds counts.
    const auto before = zt1::win32::test::recorded_shell_opens();
    component->open_tutorials();
    auto expected = before;
    expected.push_back(tutorials_address());
    EXPECT_EQ(zt1::win32::test::recorded_shell_opens(), expected);
    // No event reached the component.
    EXPECT_TRUE(component->handled.empty());
}

TEST(Component, AttachMakesParametersBeforeTheAttachEventAndKeepsTheAttachTimeState)
{
    auto rig = make_attached_component();
    auto& c = *rig.component;
    EXPECT_EQ(c.get_host(), rig.host);
    EXPECT_EQ(rig.host->types(), (std::vector<host_event_type>{event_attach}));
    EXPECT_EQ(rig.host->events()[0].id, invalid_id);
    // The component handled exactly one attach event, and all four parameters already existed when
    // it did.
    ASSERT_EQ(c.handled.size(), 1u);
    EXPECT_EQ(c.handled[0].event.type, event_attach);
    EXPECT_EQ(c.handled[0].parameter_count, 4);
    EXPECT_FALSE(rig.host->has_unknown_parameters());

    // The state at attach time, which restore_initial_state must bring back.
    const auto at_attach = c.get_state();
    c.strength->set_value(80.0f, false);
    c.steps->set_value(1, true);
    c.bypass->set_value(true, false);
    c.tint->set_value({0.0f, 0.0f, 0.0f, 0.0f}, false);
    EXPECT_NE(c.get_state(), at_attach);
    EXPECT_TRUE(c.restore_initial_state());
    EXPECT_EQ(c.get_state(), at_attach);
}

TEST(Component, ParametersTakeTheirHostFromTheComponent)
{
    auto rig = make_attached_component();
    rig.host->clear();
    rig.component->steps->set_value(3, false);
    ASSERT_EQ(rig.host->events().size(), 1u);
    EXPECT_EQ(rig.host->events()[0].id, object_id(test_component::steps_name));
}

TEST(Component, AttachWithAnEmptyHostChangesNothing)
{
    auto rig = make_attached_component();
    auto& c = *rig.component;
    // A null host is ignored: the same host, the same parameters and no new event.
    c.attach_host(nullptr);
    EXPECT_EQ(c.get_host(), rig.host);
    EXPECT_EQ(c.get_parameter_count(), 4);
    EXPECT_EQ(rig.host->events().size(), 1u);

    auto lonely = std::make_shared<test_component>();
    lonely->attach_host(nullptr);
    EXPECT_EQ(lonely->get_host(), nullptr);
    EXPECT_EQ(lonely->get_parameter_count(), 0);
    EXPECT_TRUE(lonely->handled.empty());
}

TEST(Component, SecondAttachWithoutDetachReplacesTheParameterSet)
{
    auto rig = make_attached_component();
    auto& c = *rig.component;
    auto old_strength = c.strength;
    auto second = std::make_shared<recording_host>(rig.component);
    second->post_event(host_event(event_unknown_parameter, object_id("Old")));
    second->clear();

    c.attach_host(second);
    EXPECT_EQ(c.get_host(), second);
    // One set, and the lookups find the same objects as the members.
    EXPECT_EQ(c.get_parameter_count(), 4);
    EXPECT_EQ(c.get_parameter_by_name(test_component::strength_name), c.strength);
    EXPECT_EQ(c.get_parameter_by_id(object_id(test_component::tint_name)), c.tint);
    // New parameter objects replace the old ones.
    EXPECT_NE(c.strength, old_strength);
    EXPECT_EQ(c.get_state().size(), c.get_state_size());
    EXPECT_EQ(c.handled.back().parameter_count, 4);
    // The first host is released without a detach event; the new one was attached.
    EXPECT_EQ(rig.host->count(event_detach), 0u);
    EXPECT_EQ(second->types(), (std::vector<host_event_type>{event_attach}));
    EXPECT_FALSE(second->has_unknown_parameters());

    rig.host->clear();
    second->clear();
    // Parameter events now go only to the second host.
    c.strength->set_value(1.0f, false);
    EXPECT_TRUE(rig.host->events().empty());
    EXPECT_EQ(second->count(event_value_changed), 1u);
}

TEST(Component, DetachDropsViewThenPostsThenRemovesParameters)
{
    auto rig = make_attached_component();
    auto& c = *rig.component;
    auto view = c.open_view();
    rig.host->clear();
    c.handled.clear();

    c.detach_host();
    EXPECT_EQ(rig.host->types(), (std::vector<host_event_type>{event_detach}));
    EXPECT_EQ(rig.host->events()[0].id, invalid_id);
    ASSERT_EQ(c.handled.size(), 1u);
    // The view is already gone when the detach event is handled, but the parameters are still
    // there.
    EXPECT_FALSE(c.handled[0].had_view);
    EXPECT_EQ(c.handled[0].parameter_count, 4);
    EXPECT_EQ(c.get_parameter_count(), 0);
    EXPECT_EQ(c.get_host(), nullptr);
    EXPECT_EQ(c.get_view(), nullptr);
    EXPECT_TRUE(view->is_open());  // the view object lives on with its holders

    // A second detach posts nothing.
    c.detach_host();
    EXPECT_EQ(rig.host->events().size(), 1u);

    // Attachable again.
    c.attach_host(rig.host);
    // Reattaching creates the parameters again and posts a fresh attach event.
    EXPECT_EQ(c.get_parameter_count(), 4);
    EXPECT_EQ(rig.host->count(event_attach), 1u);
}

TEST(Component, DetachKeepsTheStoredStates)
{
    auto rig = make_attached_component();
    auto& c = *rig.component;
    c.strength->set_value(30.0f, false);
    c.store_reference_state();
    c.detach_host();
    c.attach_host(rig.host);
    // Reattaching creates fresh parameters at their default of 50, while the reference state
    // holding 30 survives.
    EXPECT_EQ(c.strength->get_value(), 50.0f);
    EXPECT_TRUE(c.reset_to_reference_state());
    EXPECT_EQ(c.strength->get_value(), 30.0f);
}

TEST(Component, ParameterLookups)
{
    auto rig = make_attached_component();
    auto& c = *rig.component;
    EXPECT_EQ(c.get_parameter_count(), 4);
    EXPECT_EQ(c.get_parameter_by_index(0), c.strength);
    EXPECT_EQ(c.get_parameter_by_index(1), c.steps);
    EXPECT_EQ(c.get_parameter_by_index(2), c.bypass);
    EXPECT_EQ(c.get_parameter_by_index(3), c.tint);
    EXPECT_EQ(c.get_parameter_by_index(-1), nullptr);
    EXPECT_EQ(c.get_parameter_by_index(4), nullptr);
    EXPECT_EQ(c.get_parameter_by_name("Steps"), c.steps);
    EXPECT_EQ(c.get_parameter_by_name("steps"), nullptr);
    EXPECT_EQ(c.get_parameter_by_id(object_id("Tint")), c.tint);
    EXPECT_EQ(c.get_parameter_by_id(invalid_id), nullptr);
}

namespace {

// Two parameters under one name: the first in index order wins.
class twin_component : public ccomponent_v1 {
public:
    void create_parameters() override
    {
        parameters.push_back(std::make_shared<cparameter_continuous_v1>(weak_from_this(), "Twin", 0.0f, 1.0f, 0.25f));
        parameters.push_back(std::make_shared<cparameter_integral_v1>(weak_from_this(), "Twin", 0, 9, 9));
    }
};

}  // namespace

TEST(Component, DuplicateNamesFindTheFirstParameter)
{
    auto component = std::make_shared<twin_component>();
    auto host = std::make_shared<recording_host>(component);
    component->attach_host(host);
    auto p = component->get_parameter_by_name("Twin");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, component->get_parameter_by_index(0));
    // The continuous parameter, which was created first.
    EXPECT_EQ(p->get_kind(), parameter_kind_continuous);
}

TEST(Component, Bypass)
{
    struct Case {
        const char* what;
        bool with_bypass;
        bool disabled;
        bool has;
        bool after_set;
        std::size_t events;
    };
    // with_bypass decides whether the test component's boolean is its bypass; a disabled switch
    // ignores set_bypass and posts nothing.
    const Case cases[] = {
        {"bypass switch", true, false, true, true, 1},
        {"disabled bypass switch", true, true, true, false, 0},
        {"no bypass switch", false, false, false, false, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto rig = make_attached_component(k.with_bypass);
        auto& c = *rig.component;
        if (k.disabled) c.bypass->set_enabled(false);
        rig.host->clear();
        EXPECT_EQ(c.has_bypass_parameter(), k.has);
        EXPECT_FALSE(c.get_bypass());
        c.set_bypass(true);
        EXPECT_EQ(c.get_bypass(), k.after_set);
        ASSERT_EQ(rig.host->events().size(), k.events);
        if (k.events != 0) {
            EXPECT_EQ(rig.host->events()[0].type, event_value_changed);
            EXPECT_EQ(rig.host->events()[0].id, object_id(test_component::bypass_name));
        }
        // The plain boolean of the same name is not touched.
        if (!k.with_bypass) {
            EXPECT_FALSE(c.bypass->get_value());
        }
    }

    // Setting bypass back to false clears both the component's bypass and the parameter's value.
    auto rig = make_attached_component();
    rig.component->set_bypass(true);
    rig.component->set_bypass(false);
    EXPECT_FALSE(rig.component->get_bypass());
    EXPECT_FALSE(rig.component->bypass->get_value());
}
