/*
 * Unit tests for the four kinds of parameter that the test component exposes. The component is
 * attached to a recording host and has a fake view open. Each test acts through typed setters,
 * normalised setters or whole descriptors. It then checks three things together: the parameter's
 * own state, the events the host recorded, and the updates the view received. Several checks
 * compare descriptors with memcmp, so they also hold every unused byte to a fixed value. Tests
 * that chain steps on one parameter depend on the order of those steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/cparameter_boolean_v1.h"
#include "framework/cparameter_color_v1.h"
#include "framework/cparameter_continuous_v1.h"
#include "framework/cparameter_integral_v1.h"
#include "tests/support/test_component.h"

using namespace zt1;
using namespace zt1::test;

namespace {

// Used wherever a float input must be ignored: as a continuous value, as a colour channel or as a
// normalised factor.
constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();

// An attached test component with an open fake view and a clean event record.
struct parameter_rig {
    attached_component rig = make_attached_component();
    std::shared_ptr<fake_view> view = rig.component->open_view();

    // Whatever attaching and opening the view recorded is cleared here, so the event counts in
    // each test start at zero.
    parameter_rig() { rig.host->clear(); }
    test_component& component() { return *rig.component; }
    recording_host& host() { return *rig.host; }
};

}  // namespace

TEST(Parameter, ConstructionStoresDefaultsRangeAndIdentity)
{
    parameter_rig r;
    auto& c = r.component();
    struct Case {
        std::shared_ptr<cparameter_v1> parameter;
        const char* name;
        parameter_kind kind;
    };
    // One parameter of each kind. Each is expected to start at its default, enabled, unmodified
    // and not changed.
    const Case cases[] = {
        {c.strength, test_component::strength_name, parameter_kind_continuous},
        {c.steps, test_component::steps_name, parameter_kind_integral},
        {c.bypass, test_component::bypass_name, parameter_kind_boolean},
        {c.tint, test_component::tint_name, parameter_kind_colour},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto& p = *k.parameter;
        EXPECT_EQ(p.get_name(), k.name);
        EXPECT_EQ(p.get_id(), object_id(k.name));
        EXPECT_EQ(p.get_kind(), k.kind);
        EXPECT_TRUE(p.is_enabled());
        EXPECT_TRUE(p.is_unmodified());
        EXPECT_TRUE(p.has_default_value());
        EXPECT_FALSE(p.has_changed());
        EXPECT_EQ(p.get_flags(), k.kind == parameter_kind_boolean ? 3u : 0u);
        const auto d = p.get_descriptor();
        const auto prev = p.get_previous_descriptor();
        // At construction the previous descriptor equals the current one byte for byte. Padding
        // counts too, because memcmp compares the raw objects.
        EXPECT_EQ(std::memcmp(&d, &prev, sizeof d), 0);
        void* out = nullptr;
        // query_interface answers only to the class's own name and writes the object's address.
        // Any other name, even the interface's name, returns false and sets the out pointer to
        // null.
        EXPECT_TRUE(p.query_interface("cparameter_v1", &out));
        EXPECT_EQ(out, static_cast<void*>(&p));
        EXPECT_FALSE(p.query_interface("iparameter_v1", &out));
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(c.strength->get_value(), 50.0f);
    EXPECT_EQ(c.strength->get_descriptor().min.f, 0.0f);
    EXPECT_EQ(c.strength->get_descriptor().max.f, 100.0f);
    EXPECT_EQ(c.steps->get_value(), 5);
    EXPECT_FALSE(c.bypass->get_value());
    EXPECT_EQ(c.tint->get_value(), test_component::tint_default);
    // Unused bytes of a kind are zero.
    const auto b = c.bypass->get_descriptor();
    // A boolean keeps its flag in byte 0 of the 16-byte value field, and both of its range ends
    // are zero.
    for (int i = 1; i < 16; ++i) EXPECT_EQ(b.value.bytes[i], 0) << i;
    EXPECT_EQ(b.min.i, 0);
    EXPECT_EQ(b.max.i, 0);
}

TEST(Parameter, DefaultOutsideTheRangeLimitsTheValueButNotTheDefault)
{
    parameter_rig r;
    // A default of 400 outside 0 to 360 is stored as given, while the value is clamped to 360. The
    // value then differs from the default, so has_default_value is false, yet the parameter still
    // counts as unmodified.
    auto angle = std::make_shared<cparameter_continuous_v1>(r.rig.component, "Angle", 0.0f, 360.0f, 400.0f);
    EXPECT_EQ(angle->get_value(), 360.0f);
    EXPECT_EQ(angle->get_descriptor().default_value.f, 400.0f);
    EXPECT_FALSE(angle->has_default_value());
    EXPECT_TRUE(angle->is_unmodified());

    angle->set_value(10.0f, false);
    // Resetting goes back to the clamped 360, not to the stored 400, and it restores the
    // unmodified flag.
    angle->reset_to_default();
    EXPECT_EQ(angle->get_value(), 360.0f);
    EXPECT_TRUE(angle->is_unmodified());

    // The same holds below the range: a default of -9 in -3 to 3 gives a value of -3.
    auto count = std::make_shared<cparameter_integral_v1>(r.rig.component, "Count", -3, 3, -9);
    EXPECT_EQ(count->get_value(), -3);
    EXPECT_EQ(count->get_descriptor().default_value.i, -9);
}

TEST(Parameter, ValueAboveMaxIsLimitedPostsOnceAndUpdatesTheViewOnlyOnChange)
{
    parameter_rig r;
    auto angle = std::make_shared<cparameter_continuous_v1>(r.rig.component, "Angle", 0.0f, 360.0f, 400.0f);
    // Moving off 360 first makes the later 500 a real change. The two clears then drop what this
    // setup posted and updated.
    angle->set_value(10.0f, false);
    r.host().clear();
    r.view->updates.clear();

    // 500 clamps to 360 and posts exactly one value-changed event, tagged with the id derived from
    // the name, plus one view update.
    angle->set_value(500.0f, false);
    EXPECT_EQ(angle->get_value(), 360.0f);
    EXPECT_TRUE(angle->has_changed());
    ASSERT_EQ(r.host().events().size(), 1u);
    EXPECT_EQ(r.host().events()[0].type, event_value_changed);
    EXPECT_EQ(r.host().events()[0].id, object_id("Angle"));
    ASSERT_EQ(r.view->updates.size(), 1u);
    EXPECT_EQ(r.view->updates[0].id, object_id("Angle"));

    // The same value again: the host hears of it, the editor does not.
    angle->set_value(360.0f, true);
    ASSERT_EQ(r.host().events().size(), 2u);
    EXPECT_EQ(r.host().events()[1].type, event_value_from_host);
    EXPECT_EQ(r.view->updates.size(), 1u);
    // has_changed describes only the last set. A set that leaves the value equal reports false,
    // even though an event was posted for it.
    EXPECT_FALSE(angle->has_changed());
}

TEST(Parameter, EventTypeAndViewFlagFollowWhoMadeTheChange)
{
    parameter_rig r;
    auto& c = r.component();
    struct Case {
        std::shared_ptr<cparameter_v1> parameter;
        parameter_descriptor changed;
    };
    auto strength = c.strength->get_descriptor();
    strength.value.f = 12.0f;
    auto steps = c.steps->get_descriptor();
    steps.value.i = 9;
    auto bypass = c.bypass->get_descriptor();
    bypass.value.b = 1;
    auto tint = c.tint->get_descriptor();
    tint.value.c = {0.0f, 1.0f, 0.0f, 1.0f};
    const Case cases[] = {{c.strength, strength}, {c.steps, steps}, {c.bypass, bypass}, {c.tint, tint}};
    for (bool from_host : {true, false}) {
        for (const auto& k : cases) {
            SCOPED_TRACE(k.parameter->get_name() + (from_host ? " from host" : " from editor"));
            // Resetting first makes each changed descriptor differ from the current value, so
            // every set in the loop is a real change.
            k.parameter->reset_to_default();
            r.host().clear();
            r.view->updates.clear();
            c.handled.clear();
            // One call must produce four effects: a host event whose type follows from_host, the
            // same event handed to the component before set_descriptor returns, a view update
            // carrying from_host, and a pending change on the host.
            k.parameter->set_descriptor(k.changed, from_host);
            ASSERT_EQ(r.host().events().size(), 1u);
            EXPECT_EQ(r.host().events()[0].type, from_host ? event_value_from_host : event_value_changed);
            EXPECT_EQ(r.host().events()[0].id, k.parameter->get_id());
            // Forwarded synchronously to the component.
            ASSERT_EQ(c.handled.size(), 1u);
            EXPECT_EQ(c.handled[0].event.type, r.host().events()[0].type);
            ASSERT_EQ(r.view->updates.size(), 1u);
            EXPECT_EQ(r.view->updates[0].from_host, from_host);
            EXPECT_FALSE(k.parameter->is_unmodified());
            EXPECT_TRUE(r.host().has_pending_changes());
        }
    }
}

TEST(Parameter, IgnoredChangesChangeNothingAndReportNothing)
{
    struct Case {
        const char* what;
        const char* parameter;
        void (*change)(parameter_descriptor&);
        bool disable;
    };
    // Each case builds a descriptor the parameter must refuse: a kind other than its own, an
    // unknown kind, a NaN value, a continuous range with min above max, a colour channel outside 0
    // to 1 or NaN, or any change while disabled.
    const Case cases[] = {
        {"continuous as integral", test_component::strength_name,
         [](parameter_descriptor& d) {
             d.kind = parameter_kind_integral;
             d.value.i = 3;
         },
         false},
        {"colour as continuous", test_component::tint_name,
         [](parameter_descriptor& d) { d.kind = parameter_kind_continuous; }, false},
        {"unknown kind", test_component::bypass_name, [](parameter_descriptor& d) { d.kind = 7; }, false},
        {"continuous NaN", test_component::strength_name, [](parameter_descriptor& d) { d.value.f = nan_value; },
         false},
        {"continuous with min above max", test_component::strength_name,
         [](parameter_descriptor& d) {
             d.min.f = 20.0f;
             d.max.f = 10.0f;
             d.value.f = 15.0f;
         },
         false},
        {"colour red 1.5", test_component::tint_name, [](parameter_descriptor& d) { d.value.c.r = 1.5f; }, false},
        {"colour alpha -0.1", test_component::tint_name, [](parameter_descriptor& d) { d.value.c.a = -0.1f; }, false},
        {"colour blue NaN", test_component::tint_name, [](parameter_descriptor& d) { d.value.c.b = nan_value; }, false},
        {"disabled continuous", test_component::strength_name, [](parameter_descriptor& d) { d.value.f = 1.0f; }, true},
        {"disabled integral", test_component::steps_name, [](parameter_descriptor& d) { d.value.i = 1; }, true},
        {"disabled boolean", test_component::bypass_name, [](parameter_descriptor& d) { d.value.b = 1; }, true},
        {"disabled colour", test_component::tint_name, [](parameter_descriptor& d) { d.value.c.g = 0.0f; }, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh rig per case, so one case's state cannot affect the next.
        parameter_rig r;
        auto p = r.component().get_parameter_by_name(k.parameter);
        if (k.disable) p->set_enabled(false);
        r.host().clear();
        const auto before = p->get_descriptor();
        auto d = before;
        k.change(d);
        // Both sources are tried. Neither may alter a byte of the descriptor, post an event,
        // update the view, clear the unmodified flag or leave a pending change.
        p->set_descriptor(d, false);
        p->set_descriptor(d, true);
        const auto after = p->get_descriptor();
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
        EXPECT_TRUE(r.host().events().empty());
        EXPECT_TRUE(r.view->updates.empty());
        EXPECT_TRUE(p->is_unmodified());
        EXPECT_FALSE(r.host().has_pending_changes());
    }
}

TEST(Parameter, DisabledParameterIgnoresTypedSettersResetAndNormalisedValues)
{
    parameter_rig r;
    auto& c = r.component();
    c.strength->set_value(20.0f, false);
    c.steps->set_value(2, false);
    for (auto p :
         {std::static_pointer_cast<iparameter_v1>(c.strength), std::static_pointer_cast<iparameter_v1>(c.steps),
          std::static_pointer_cast<iparameter_v1>(c.bypass), std::static_pointer_cast<iparameter_v1>(c.tint)})
        p->set_enabled(false);
    // Clearing drops the four enabled-changed events, so the later empty check covers only the
    // calls that must be ignored.
    r.host().clear();

    // Each kind of setter is tried once while disabled. The values set before disabling, 20 and 2,
    // must survive all of them.
    c.strength->set_value(70.0f, false);
    c.strength->set_normalized(1.0f, false);
    c.steps->set_value(8, true);
    c.steps->set_normalized(0.0f, false);
    c.bypass->set_value(true, false);
    c.bypass->set_normalized(1.0f, false);
    c.tint->set_value({0.0f, 0.0f, 0.0f, 0.0f}, false);
    c.strength->reset_to_default();

    EXPECT_EQ(c.strength->get_value(), 20.0f);
    EXPECT_EQ(c.steps->get_value(), 2);
    EXPECT_FALSE(c.bypass->get_value());
    EXPECT_EQ(c.tint->get_value(), test_component::tint_default);
    EXPECT_TRUE(r.host().events().empty());
    // The flag is set even though the reset itself was ignored.
    EXPECT_TRUE(c.strength->is_unmodified());
}

TEST(Parameter, EnabledChangesPostOnlyWhenTheFlagChanges)
{
    parameter_rig r;
    auto& p = *r.component().steps;
    // Four calls but only two real transitions, so exactly two event_enabled_changed events are
    // expected. Unlike value changes, they leave no pending change on the host.
    p.set_enabled(false);
    p.set_enabled(false);
    EXPECT_FALSE(p.is_enabled());
    p.set_enabled(true);
    p.set_enabled(true);
    EXPECT_TRUE(p.is_enabled());
    ASSERT_EQ(r.host().events().size(), 2u);
    for (const auto& e : r.host().events()) {
        EXPECT_EQ(e.type, event_enabled_changed);
        EXPECT_EQ(e.id, p.get_id());
    }
    EXPECT_FALSE(r.host().has_pending_changes());
}

TEST(Parameter, UnmodifiedFlagRules)
{
    parameter_rig r;
    auto& p = *r.component().strength;
    struct Step {
        const char* what;
        void (*action)(cparameter_continuous_v1&);
        bool unmodified;
    };
    // The steps run in order on one parameter whose default is 50, so each expectation depends on
    // the steps before it. Once another value has been set, setting 50 by hand does not restore
    // the flag. A reset does, and so does a descriptor whose value equals its new default. After
    // the default moves to 70, setting 50 clears the flag again.
    const Step steps[] = {
        {"setting the default value", [](cparameter_continuous_v1& q) { q.set_value(50.0f, false); }, true},
        {"setting the default value from the host", [](cparameter_continuous_v1& q) { q.set_value(50.0f, true); },
         true},
        {"an ignored NaN", [](cparameter_continuous_v1& q) { q.set_value(nan_value, false); }, true},
        {"a value other than the default", [](cparameter_continuous_v1& q) { q.set_value(60.0f, false); }, false},
        {"back to the default value", [](cparameter_continuous_v1& q) { q.set_value(50.0f, false); }, false},
        {"reset", [](cparameter_continuous_v1& q) { q.reset_to_default(); }, true},
        {"a new default equal to the new value",
         [](cparameter_continuous_v1& q) {
             auto d = q.get_descriptor();
             d.value.f = 70.0f;
             d.default_value.f = 70.0f;
             q.set_descriptor(d, true);
         },
         true},
        {"the old default, now different", [](cparameter_continuous_v1& q) { q.set_value(50.0f, false); }, false},
    };
    for (const auto& s : steps) {
        s.action(p);
        EXPECT_EQ(p.is_unmodified(), s.unmodified) << s.what;
    }
}

TEST(Parameter, DescriptorWithWiderRangeReplacesTheRange)
{
    parameter_rig r;
    auto& p = *r.component().strength;
    auto d = p.get_descriptor();
    d.min.f = -50.0f;
    d.max.f = 500.0f;
    d.value.f = 450.0f;
    // The descriptor widens the range, and 450 fits the new -50 to 500 and is kept. Later typed
    // sets clamp to the new ends: 1000 gives 500 and -1000 gives -50.
    p.set_descriptor(d, true);
    EXPECT_EQ(p.get_value(), 450.0f);
    EXPECT_EQ(p.get_descriptor().max.f, 500.0f);
    p.set_value(1000.0f, false);
    EXPECT_EQ(p.get_value(), 500.0f);
    p.set_value(-1000.0f, false);
    EXPECT_EQ(p.get_value(), -50.0f);

    auto& i = *r.component().steps;
    auto e = i.get_descriptor();
    e.value.i = 40;
    // With the range at 0 to 10, a value of 40 in a descriptor is clamped to 10 rather than
    // refused. The same descriptor is accepted once it raises max to 50.
    i.set_descriptor(e, false);
    EXPECT_EQ(i.get_value(), 10);
    e.max.i = 50;
    i.set_descriptor(e, false);
    EXPECT_EQ(i.get_value(), 40);
}

TEST(Parameter, NormalisedValues)
{
    parameter_rig r;
    auto& c = r.component();
    // Strength spans 0 to 100, so a factor of 0.25 gives 25 and a factor of 2.0 is clamped to 100.
    c.strength->set_normalized(0.25f, false);
    EXPECT_EQ(c.strength->get_value(), 25.0f);
    EXPECT_EQ(c.strength->get_normalized(), 0.25f);
    c.strength->set_normalized(2.0f, false);
    EXPECT_EQ(c.strength->get_value(), 100.0f);

    // The boolean turns on only above one half: 0.5 stays false and 0.51 gives true. Reading the
    // factor back gives exactly 0 or 1.
    c.bypass->set_normalized(0.5f, false);
    EXPECT_FALSE(c.bypass->get_value());
    EXPECT_EQ(c.bypass->get_normalized(), 0.0f);
    c.bypass->set_normalized(0.51f, false);
    EXPECT_TRUE(c.bypass->get_value());
    EXPECT_EQ(c.bypass->get_normalized(), 1.0f);

    struct Case {
        float x;
        std::int32_t value;
    };
    // Integral values truncate; a factor far outside [0, 1] used to reach an
    // undefined float to int32 conversion and now ends at the bound.
    const Case cases[] = {
        {0.0f, 0},
        {0.999f, 9},
        {0.45f, 4},
        {1.0f, 10},
        {-0.05f, 0},
        {5.0f, 10},
        {-5.0f, 0},
        {1e10f, 10},
        {-1e10f, 0},
        {std::numeric_limits<float>::infinity(), 10},
        {-std::numeric_limits<float>::infinity(), 0},
    };
    // Steps spans 0 to 10, and the factor is scaled and then truncated. For example, 0.45 gives
    // 4.5 and so 4, and 0.999 gives 9.99 and so 9.
    for (const auto& k : cases) {
        // Each case starts from 5, so its result cannot be left over from the case before it.
        c.steps->set_value(5, false);
        c.steps->set_normalized(k.x, false);
        EXPECT_EQ(c.steps->get_value(), k.value) << k.x;
    }
    c.steps->set_value(3, false);
    // A value of 3 in 0 to 10 reads back as 0.3. The comparison allows a few ulps because the
    // division is done in float.
    EXPECT_FLOAT_EQ(c.steps->get_normalized(), 0.3f);

    // A factor that is not a number gives no value at all.
    r.host().clear();
    c.steps->set_normalized(nan_value, false);
    EXPECT_EQ(c.steps->get_value(), 3);
    EXPECT_TRUE(r.host().events().empty());

    // The full int32 range neither overflows nor converts out of range.
    auto wide = std::make_shared<cparameter_integral_v1>(r.rig.component, "Wide", INT32_MIN, INT32_MAX, 0);
    wide->set_normalized(1.0f, false);
    EXPECT_EQ(wide->get_value(), INT32_MAX);
    EXPECT_EQ(wide->get_normalized(), 1.0f);
    wide->set_normalized(0.0f, false);
    EXPECT_EQ(wide->get_value(), INT32_MIN);
    EXPECT_EQ(wide->get_normalized(), 0.0f);
}

TEST(Parameter, WithoutHostOrComponentNothingIsPostedAndNothingBreaks)
{
    auto component = std::make_shared<test_component>();
    auto view = component->open_view();
    // The parameters are created with no host attached, so setters have nowhere to post and the
    // component handles no event.
    component->create_parameters();  // no host attached
    component->strength->set_value(10.0f, false);
    component->steps->set_enabled(false);
    // A single view update after both calls also shows that the enabled change did not reach the
    // view.
    EXPECT_EQ(component->strength->get_value(), 10.0f);
    EXPECT_TRUE(component->handled.empty());
    // Still told to the view: the view goes through the component, not the host.
    EXPECT_EQ(view->updates.size(), 1u);

    auto orphan = component->strength;
    // After the test's pointer to the component is dropped, orphan still stores new values. The
    // view count staying at one shows its update no longer arrives.
    component.reset();
    orphan->set_value(20.0f, false);
    EXPECT_EQ(orphan->get_value(), 20.0f);
    EXPECT_EQ(view->updates.size(), 1u);

    // A parameter outliving its host posts nothing either.
    auto rig = make_attached_component();
    auto kept = rig.component->strength;
    // The host is detached and then dropped, and the parameter's setter must still work without
    // posting anywhere.
    rig.component->detach_host();
    rig.host->clear();
    rig.host.reset();
    kept->set_value(30.0f, false);
    EXPECT_EQ(kept->get_value(), 30.0f);
}
