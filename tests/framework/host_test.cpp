/*
 * Tests chost_v1, the default host. It checks the fixed answers, the pending-changes and
 * unknown-parameters flags kept from posted events, and how events are forwarded to the component.
 * The host holds its component weakly: each posted event is handed to the component synchronously
 * while the component lives. Flags still change after the component is gone, and request_refresh
 * posts through post_event, so an override in a derived host sees it.
 */
#include <gtest/gtest.h>

#include "framework/chost_v1.h"
#include "framework/image.h"
#include "tests/support/test_component.h"

using namespace zt1;
using namespace zt1::test;

TEST(Host, DefaultAnswers)
{
    // An empty weak pointer makes a host with no component.
    chost_v1 host{std::weak_ptr<icomponent_v1>()};
    EXPECT_EQ(host.get_host_kind(), 0);
    EXPECT_EQ(host.get_vendor(), "Zentaro");
    EXPECT_EQ(host.get_name(), "ZT Default Host V1");
    EXPECT_EQ(host.get_version(), (version_info{1, 1, 0, 0}));
    EXPECT_EQ(host.get_language(), 0);

    HWND window = reinterpret_cast<HWND>(0x1234);
    // Returning false leaves the out handle untouched, as the next check shows.
    EXPECT_FALSE(host.get_parent_window(window));
    EXPECT_EQ(window, reinterpret_cast<HWND>(0x1234));

    const host_fixed_record record = host.get_fixed_record();
    EXPECT_EQ(record.value64, 0u);
    EXPECT_EQ(record.value32, 24u);

    EXPECT_FALSE(host.has_display_transform());
    // No display transform is present, so the colour and the pixel byte below come back unchanged.
    argb_color colour{0.5f, 0.25f, 0.125f, 1.0f};
    EXPECT_FALSE(host.display_to_working_color(colour));
    EXPECT_EQ(colour, (argb_color{0.5f, 0.25f, 0.125f, 1.0f}));
    image picture(2, 2, argb_8bit);
    picture.row(0)[0] = 7;
    EXPECT_FALSE(host.convert_to_display(picture));
    EXPECT_EQ(picture.row(0)[0], 7);

    EXPECT_FALSE(host.has_pending_changes());
    EXPECT_FALSE(host.has_unknown_parameters());

    void* out = nullptr;
    // Only the name "chost_v1" is answered, and the out pointer is set to the host itself. Any
    // other name sets it to null, and a null out pointer gives false.
    EXPECT_TRUE(host.query_interface("chost_v1", &out));
    EXPECT_EQ(out, static_cast<void*>(&host));
    EXPECT_FALSE(host.query_interface("ihost_v1", &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(host.query_interface("chost_v1", nullptr));
}

TEST(Host, FlagsFollowTheEventSequence)
{
    struct Step {
        host_event_type type;
        bool pending;
        bool unknown;
    };
    // The flags after each event. render_setup clears only pending, attach clears both, and
    // unknown_parameter sets only unknown. value_changed, value_from_host and refresh set pending.
    // render, render_setdown, enabled_changed, reset and detach leave both flags as they were.
    const Step steps[] = {
        {event_value_changed, true, false},   {event_render_setup, false, false},
        {event_value_from_host, true, false}, {event_render, true, false},
        {event_render_setdown, true, false},  {event_render_setup, false, false},
        {event_refresh, true, false},         {event_unknown_parameter, true, true},
        {event_enabled_changed, true, true},  {event_reset, true, true},
        {event_detach, true, true},           {event_render_setup, false, true},
        {event_attach, false, false},         {event_unknown_parameter, false, true},
        {event_render_setdown, false, true},  {event_attach, false, false},
        {event_value_changed, true, false},
    };
    auto component = std::make_shared<test_component>();
    chost_v1 host(component);
    for (const auto& s : steps) {
        host.post_event(host_event(s.type, invalid_id));
        // Reading does not clear.
        EXPECT_EQ(host.has_pending_changes(), s.pending) << "after type " << s.type;
        EXPECT_EQ(host.has_pending_changes(), s.pending) << "after type " << s.type;
        EXPECT_EQ(host.has_unknown_parameters(), s.unknown) << "after type " << s.type;
    }
    // Every event, attach and detach included, reached the component in the order posted.
    ASSERT_EQ(component->handled.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(component->handled[i].event.type, steps[i].type);
}

TEST(Host, ForwardsACopyOfEveryEventSynchronouslyWithoutKeepingImagesAlive)
{
    auto component = std::make_shared<test_component>();
    chost_v1 host(component);
    std::weak_ptr<image> watch;
    {
        auto source = std::make_shared<image>(4, 4, argb_float);
        auto result = std::make_shared<image>(4, 4, argb_float);
        watch = source;
        // Posting runs the component's handling before returning, so the copy is already there on
        // the next line.
        host.post_event(host_event(event_render, object_id("Strength"), source, result));
        ASSERT_EQ(component->handled.size(), 1u);
        const host_event& seen = component->handled[0].event;
        EXPECT_EQ(seen.type, event_render);
        EXPECT_EQ(seen.id, object_id("Strength"));
        EXPECT_EQ(seen.first.lock(), source);
        EXPECT_EQ(seen.second.lock(), result);
    }
    // The forwarded copy holds both images weakly: once the test's pointers go out of scope,
    // everything expires.
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(component->handled[0].event.first.expired());
    EXPECT_TRUE(component->handled[0].event.second.expired());
}

TEST(Host, AfterTheComponentIsGoneFlagsStillChangeAndEventsAreDropped)
{
    auto component = std::make_shared<test_component>();
    chost_v1 host(component);
    // The host now holds only an expired pointer: the events below go to no component, yet both
    // flags change and request_refresh still returns true.
    component.reset();
    host.post_event(host_event(event_value_changed, invalid_id));
    host.post_event(host_event(event_unknown_parameter, object_id("Old")));
    EXPECT_TRUE(host.has_pending_changes());
    EXPECT_TRUE(host.has_unknown_parameters());
    EXPECT_TRUE(host.request_refresh());
}

TEST(Host, RequestRefreshGoesThroughAnOverriddenPostEvent)
{
    auto component = std::make_shared<test_component>();
    auto host = std::make_shared<recording_host>(component);
    // recording_host overrides post_event, and request_refresh goes through it: it records one
    // refresh with invalid_id, sets pending, and still reaches the component.
    EXPECT_TRUE(host->request_refresh());
    ASSERT_EQ(host->events().size(), 1u);
    EXPECT_EQ(host->events()[0].type, event_refresh);
    EXPECT_EQ(host->events()[0].id, invalid_id);
    EXPECT_TRUE(host->has_pending_changes());
    ASSERT_EQ(component->handled.size(), 1u);
    EXPECT_EQ(component->handled[0].event.type, event_refresh);
}
