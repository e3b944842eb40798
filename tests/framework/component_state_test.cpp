/*
 * Tests the parameter state blob of the framework component: an 8-byte header of magic text and a
 * u32 record count, then one 48-byte record per parameter. Each record holds the kind, value,
 * default, range and id. A golden byte table pins the exact layout for the test component's four
 * parameters. The other tests build broken or unusual blobs from a real one. They check that
 * set_state refuses what it cannot parse without changing anything or posting events, and accepts
 * a header with no records. They also check that records are clamped to a parameter or skipped
 * when they do not fit, and that each applied record posts one event with the origin the caller
 * gives.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framework/component_state.h"
#include "tests/support/test_component.h"

using namespace zt1;
using namespace zt1::test;

namespace {

using bytes = std::vector<std::uint8_t>;

// Copies the value's four bytes at a byte offset in the machine's own order, overwriting what was
// there.
void put_u32(bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

void put_f32(bytes& b, std::size_t at, float v) { std::memcpy(b.data() + at, &v, 4); }

// Byte offsets inside one record.
constexpr std::size_t kind_at = 0;
// The value field is 16 bytes, room for the four floats of a colour; the default follows at
// value_at + 16, so min starts at 36.
constexpr std::size_t value_at = 4;
constexpr std::size_t min_at = 36;
constexpr std::size_t max_at = 40;
constexpr std::size_t id_at = 44;
// Record i starts after the 8-byte header; for example, i = 3 starts at 8 + 144 = 152.
std::size_t record_at(std::size_t i) { return 8 + 48 * i; }

}  // namespace

TEST(ComponentState, GoldenBytesOfTheTestComponent)
{
    // clang-format off
    const bytes golden = {
        's', '1', 'v', 'c', 4, 0, 0, 0,
        // Strength: continuous, 50, default 50, 0..100
        0, 0, 0, 0,
        0x00, 0x00, 0x48, 0x42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x00, 0x00, 0x48, 0x42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0x00, 0x00, 0xc8, 0x42,
        0xd0, 0x03, 0x4d, 0xda,
        // Steps: integral, 5, default 5, 0..10
        1, 0, 0, 0,
        5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 10, 0, 0, 0,
        0xd4, 0x8b, 0x6b, 0xd4,
        // Bypass: boolean, false, default false
        2, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0,
        0xcd, 0x0d, 0x54, 0x34,
        // Tint: colour (1, 0.5, 0.25, 0), same default
        3, 0, 0, 0,
        0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0x3f, 0x00, 0x00, 0x80, 0x3e, 0, 0, 0, 0,
        0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0x3f, 0x00, 0x00, 0x80, 0x3e, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0,
        0xac, 0x93, 0xdc, 0xde,
    };
    // clang-format on
    auto rig = make_attached_component();
    // Four records of 48 bytes after the 8-byte header make 200 bytes, which get_state_size must
    // report too.
    EXPECT_EQ(rig.component->get_state(), golden);
    EXPECT_EQ(rig.component->get_state_size(), golden.size());

    // A changed value shows in the value field only; the default stays.
    rig.component->steps->set_value(-3, false);
    bytes changed = golden;
    put_u32(changed, record_at(1) + value_at, 0);
    EXPECT_EQ(rig.component->get_state(), changed);
}

TEST(ComponentState, ComponentWithoutParametersHasAnEmptyState)
{
    // A plain component that creates no parameters.
    auto component = std::make_shared<ccomponent_v1>();
    auto host = std::make_shared<recording_host>(component);
    component->attach_host(host);
    EXPECT_TRUE(component->get_state().empty());
    // get_state is empty, yet the reported size is 8, the header alone.
    EXPECT_EQ(component->get_state_size(), 8u);
    // A full blob from the four-parameter test component is refused here.
    EXPECT_FALSE(component->set_state(make_attached_component().component->get_state(), true));
    std::string message = "old";
    EXPECT_FALSE(component->check_state({}, false, message));
    // check_state of an empty state returns false and clears the message.
    EXPECT_EQ(message, "");
}

TEST(ComponentState, SetStateRefusesBrokenBlobsAndChangesNothing)
{
    auto rig = make_attached_component();
    rig.component->strength->set_value(70.0f, false);
    const bytes good = rig.component->get_state();

    struct Case {
        const char* what;
        bytes (*make)(const bytes&);
    };
    const Case cases[] = {
        {"empty", [](const bytes&) { return bytes{}; }},
        {"header only, count 0", [](const bytes&) { return bytes{'s', '1', 'v', 'c', 0, 0, 0, 0}; }},
        {"header only, count 4", [](const bytes& g) { return bytes(g.begin(), g.begin() + 8); }},
        {"wrong magic",
         [](const bytes& g) {
             bytes b = g;
             b[3] = 'C';
             return b;
         }},
        {"magic in the other order",
         [](const bytes& g) {
             bytes b = g;
             std::swap(b[0], b[3]);
             return b;
         }},
        {"one record cut short", [](const bytes& g) { return bytes(g.begin(), g.begin() + 8 + 47); }},
        {"count promises one record more",
         [](const bytes& g) {
             bytes b = g;
             put_u32(b, 4, 5);
             return b;
         }},
        {"count 0x7fffffff",
         [](const bytes& g) {
             bytes b = g;
             put_u32(b, 4, 0x7fffffffu);
             return b;
         }},
        {"count that wraps in 32 bits",
         [](const bytes& g) {
             bytes b = g;
             // 0x05555556 times 48 is 0x100000020, which wraps to 32 in 32 bits; 8 + 32 fits
             // inside the blob, so the count must not be checked in 32-bit arithmetic.
             put_u32(b, 4, 0x05555556u);
             return b;
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Strength is set to 20 before each case, so a wrongly applied 70 from the good blob would
        // show in the state.
        rig.component->strength->set_value(20.0f, false);
        const bytes before = rig.component->get_state();
        rig.host->clear();
        EXPECT_FALSE(rig.component->set_state(k.make(good), true));
        EXPECT_EQ(rig.component->get_state(), before);
        // A refused blob posts no event to the host.
        EXPECT_TRUE(rig.host->events().empty());
    }
}

TEST(ComponentState, SetStateWithoutRecordsSucceedsAndChangesNothing)
{
    auto rig = make_attached_component();
    const bytes before = rig.component->get_state();
    // Counts 0, 0xffffffff and 0x80000000 are all accepted without applying anything or posting
    // events, and the trailing byte is ignored.
    for (std::uint32_t count : {0u, 0xffffffffu, 0x80000000u}) {
        bytes b = {'s', '1', 'v', 'c', 0, 0, 0, 0, 0xee};
        put_u32(b, 4, count);
        rig.host->clear();
        EXPECT_TRUE(rig.component->set_state(b, true)) << count;
        EXPECT_EQ(rig.component->get_state(), before);
        EXPECT_TRUE(rig.host->events().empty());
    }
}

TEST(ComponentState, RoundTripPostsOneEventPerRecordWithTheCallersOrigin)
{
    auto rig = make_attached_component();
    auto& c = *rig.component;
    // An open view records the updates that set_state sends it.
    auto view = c.open_view();
    c.strength->set_value(12.5f, false);
    c.steps->set_value(9, false);
    c.bypass->set_value(true, false);
    c.tint->set_value({0.0f, 0.1f, 0.2f, 0.3f}, false);
    const bytes saved = c.get_state();
    // Resetting every parameter to its default first makes the first load change all four values.
    for (int i = 0; i < c.get_parameter_count(); ++i) c.get_parameter_by_index(i)->reset_to_default();

    for (bool from_host : {true, false}) {
        SCOPED_TRACE(from_host);
        rig.host->clear();
        view->updates.clear();
        EXPECT_TRUE(c.set_state(saved, from_host));
        EXPECT_EQ(c.get_state(), saved);
        ASSERT_EQ(rig.host->events().size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            // from_host true posts event_value_from_host and false posts event_value_changed, one
            // per record in parameter index order.
            EXPECT_EQ(rig.host->events()[i].type, from_host ? event_value_from_host : event_value_changed);
            EXPECT_EQ(rig.host->events()[i].id, c.get_parameter_by_index(static_cast<int>(i))->get_id());
        }
        // The second load changes no value, so only the first reaches the view.
        EXPECT_EQ(view->updates.size(), from_host ? 4u : 0u);
    }
}

TEST(ComponentState, RecordsKeepTheParametersRangeAndDefaultAndSkipWhatCannotApply)
{
    auto rig = make_attached_component();
    auto& c = *rig.component;
    bytes b = c.get_state();
    // Strength: 500 with a record range of 0..1000, limited to the parameter's own 0..100.
    put_f32(b, record_at(0) + value_at, 500.0f);
    put_f32(b, record_at(0) + max_at, 1000.0f);
    // The record's default for Strength becomes 1, yet the parameter keeps its own default of 50.
    put_f32(b, record_at(0) + value_at + 16, 1.0f);
    // Steps: a record of another kind is ignored.
    put_u32(b, record_at(1) + kind_at, parameter_kind_continuous);
    put_u32(b, record_at(1) + value_at, 2);
    // Bypass: an id the component does not know.
    put_u32(b, record_at(2) + id_at, object_id("Retired").value());
    // Tint: a channel outside [0, 1] is ignored.
    put_f32(b, record_at(3) + value_at + 4, 1.5f);
    // Data of a derived component after the records.
    b.insert(b.end(), {1, 2, 3});
    // The Steps record's min becomes 7 after the trailing bytes are added; it is ignored like the
    // rest of that record.
    put_u32(b, record_at(1) + min_at, 7);
    rig.host->clear();

    // Only Strength applies; the unknown id posts event_unknown_parameter with that id, and the
    // host then reports unknown parameters.
    EXPECT_TRUE(c.set_state(b, true));
    EXPECT_EQ(c.strength->get_value(), 100.0f);
    EXPECT_EQ(c.strength->get_descriptor().max.f, 100.0f);
    EXPECT_EQ(c.strength->get_descriptor().default_value.f, 50.0f);
    EXPECT_EQ(c.steps->get_value(), 5);
    EXPECT_EQ(c.steps->get_descriptor().min.i, 0);
    EXPECT_EQ(c.tint->get_value(), test_component::tint_default);
    EXPECT_EQ(rig.host->types(), (std::vector<host_event_type>{event_value_from_host, event_unknown_parameter}));
    EXPECT_EQ(rig.host->events()[1].id, object_id("Retired"));
    EXPECT_TRUE(rig.host->has_unknown_parameters());
}

TEST(ComponentState, UnknownRecordsWithoutAHostAreSkippedQuietly)
{
    auto source = make_attached_component();
    source.component->strength->set_value(77.0f, false);
    bytes b = source.component->get_state();
    // The Steps record now carries an id the component does not know.
    put_u32(b, record_at(1) + id_at, object_id("Retired").value());

    auto component = std::make_shared<test_component>();
    component->create_parameters();
    // Without a host, the unknown record is skipped without an event, and the known ones still
    // apply.
    EXPECT_TRUE(component->set_state(b, false));
    EXPECT_EQ(component->strength->get_value(), 77.0f);
}

TEST(ComponentState, ReferenceState)
{
    auto rig = make_attached_component();
    auto& c = *rig.component;
    c.strength->set_value(10.0f, false);
    rig.host->clear();
    // With no reference stored, reset returns false but still posts event_reset with invalid_id
    // and leaves the values alone.
    EXPECT_FALSE(c.reset_to_reference_state());
    EXPECT_EQ(rig.host->types(), (std::vector<host_event_type>{event_reset}));
    EXPECT_EQ(rig.host->events()[0].id, invalid_id);
    EXPECT_EQ(c.strength->get_value(), 10.0f);

    c.store_reference_state();
    c.strength->set_value(90.0f, false);
    rig.host->clear();
    EXPECT_TRUE(c.reset_to_reference_state());
    EXPECT_EQ(c.strength->get_value(), 10.0f);
    // The reset event comes before the values.
    ASSERT_FALSE(rig.host->events().empty());
    EXPECT_EQ(rig.host->events()[0].type, event_reset);
    // All four parameters post a value change, not only Strength.
    EXPECT_EQ(rig.host->count(event_value_changed), 4u);
}
