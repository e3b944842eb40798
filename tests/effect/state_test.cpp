/*
 * Tests the effect's saved state: a parameter blob of B bytes, then a one-byte theme flag at
 * offset B, then a theme record starting at B + 1, all within one fixed total size. The fixture
 * derives each test state from the component's own get_state, so a case differs from a real state
 * only in its theme part. It either writes a theme record into the state, zeroes everything from
 * the flag on, or corrupts the record's lut count. The tests check that check_state reports only
 * what the user must know, and that set_state picks a stored, embedded or default theme depending
 * on whether the host or a preset loads it. They also check that unusable records leave the
 * current theme as it is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "tests/effect/effect_fixture.h"
#include "tests/theme/theme_test_tables.h"
#include "theme/little_endian.h"
#include "theme/lumivex_theme_file_serializer_v1.h"
#include "theme/lumivex_theme_state_serializer_v1.h"
#include "theme/lumivex_vault.h"

using namespace zt1;

namespace {

// Size of the parameter blob at the start of the state: the theme flag byte sits at this offset
// and the theme record starts one byte after it.
constexpr std::size_t B = 296;
// Passed to set_theme_by_uid to leave the component without a current theme; the tests then expect
// a null theme or a zero uid.
constexpr std::uint32_t no_such_uid = 0xdeadbeefu;
// Total length that get_state returns and get_state_size reports, both with a theme record and
// with the record area zeroed.
constexpr std::size_t state_size = 4325877;
// The text check_state gives for a theme record it cannot read; it is compared literally, so it
// must match the component's text character for character.
constexpr const char* unreadable = "An error occured when loading a saved theme.";

// Helpers that build states from the component's current one, so the parameter blob is always
// valid and only the theme part varies.
class EffectState : public zt1::test::effect_fixture {
protected:
    // A theme the store does not have.
    static std::shared_ptr<lumivex_theme_v1> foreign_theme()
    {
        // Two anchor luts at 0 and 180 give the record a lut count of 2, which the restore check
        // at the end of SetStateSelectsThemesByOrigin expects.
        auto t = std::make_shared<lumivex_theme_v1>("Foreign Look", 7, 0xf0e1d2c3u);
        t->add_anchor_lut(zt1::test::random_table(21), 0.0f);
        t->add_anchor_lut(zt1::test::random_table(22), 180.0f);
        return t;
    }
    std::vector<std::uint8_t> state_with(const lumivex_theme_v1& theme)
    {
        // Writes the record at B + 1 and then sets the flag byte at B to 1, so the state announces
        // the theme that was written.
        std::vector<std::uint8_t> s = component->get_state();
        EXPECT_TRUE(lumivex_theme_state_serializer_v1::write_theme_to_vector(theme, s, B + 1));
        s[B] = 1;
        return s;
    }
    std::vector<std::uint8_t> state_without_theme()
    {
        std::vector<std::uint8_t> s = component->get_state();
        // Zeroes the flag and the whole record area, which is what get_state itself produces when
        // no theme is current.
        std::fill(s.begin() + B, s.end(), 0);
        return s;
    }
    // The record's lut count (at 114 in the record) set beyond the eleven slots.
    std::vector<std::uint8_t> state_with_bad_count()
    {
        auto s = state_with(*foreign_theme());
        // Only these two bytes change, so the record magic and uid still read as they were written
        // and only the count makes the record unreadable.
        little_endian::put_u16(s.data() + B + 1 + 114, 0x7fff);
        return s;
    }
    std::shared_ptr<const lumivex_theme_v1> default_theme()
    {
        // The collection's own object, so tests can compare pointers to tell the stored theme from
        // a copy restored out of a record.
        return get_lumivex_vault()->get_theme_collection()->get_default_theme();
    }
};

TEST_F(EffectState, HasTheProductLayoutAndRoundTrips)
{
    // The size is fixed before any parameter or theme has been set.
    EXPECT_EQ(component->get_state_size(), state_size);
    set("Angle", 123.0f);
    set("Hue", 40.0f);
    const auto theme = component->get_current_theme();
    ASSERT_NE(theme, nullptr);
    const auto state = component->get_state();
    ASSERT_EQ(state.size(), state_size);
    // Checks the layout: parameter magic at 0, flag 1 at B, record magic at B + 1, and the theme
    // uid as a little-endian u32 eight bytes into the record.
    EXPECT_EQ(std::memcmp(state.data(), "s1vc", 4), 0);
    EXPECT_EQ(state[B], 1);
    EXPECT_EQ(std::memcmp(state.data() + B + 1, "1vsl", 4), 0);
    EXPECT_EQ(little_endian::get_u32(state.data() + B + 1 + 8), theme->get_uuid());

    set("Angle", 0.0f);
    set("Hue", 100.0f);
    // Clearing the theme and changing both values first makes the restore observable: set_state
    // must bring back the values and the same theme object.
    component->set_theme_by_uid(no_such_uid);
    ASSERT_TRUE(component->set_state(state, false));
    EXPECT_EQ(component->get_parameter_by_name("Angle")->get_descriptor().value.f, 123.0f);
    EXPECT_EQ(component->get_parameter_by_name("Hue")->get_descriptor().value.f, 40.0f);
    EXPECT_EQ(component->get_current_theme(), theme) << "the collection's own object";

    // No current theme: flag and record stay zero.
    component->set_theme_by_uid(no_such_uid);
    const auto empty = component->get_state();
    ASSERT_EQ(empty.size(), state_size);
    EXPECT_TRUE(std::all_of(empty.begin() + B, empty.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(EffectState, CheckStateTellsOnlyWhatTheUserMustKnow)
{
    const auto foreign = foreign_theme();
    const auto full = component->get_state();
    // Only an unreadable record (even when quiet) and, when not quiet, a theme missing from the
    // collection return true and write a message; a short state, a state without a theme and a
    // theme the collection has all return false and leave the message alone.
    struct row {
        const char* what;
        std::vector<std::uint8_t> state;
        bool quiet;
        bool result;
        std::string message;
    } rows[] = {
        {"too short", std::vector<std::uint8_t>(full.begin(), full.end() - 1), false, false, "untouched"},
        {"no theme", state_without_theme(), false, false, "untouched"},
        {"unreadable", state_with_bad_count(), true, true, unreadable},
        {"in the collection", state_with(*default_theme()), false, false, "untouched"},
        {"missing, quiet", state_with(*foreign), true, false, "untouched"},
        {"missing", state_with(*foreign), false, true,
         "Saved data contains theme \"Foreign Look\", which is not available."},
    };
    // Each call starts with "untouched", so a row that must not write the message can be told from
    // one that writes an empty text.
    for (const row& r : rows) {
        std::string message = "untouched";
        EXPECT_EQ(component->check_state(r.state, r.quiet, message), r.result) << r.what;
        EXPECT_EQ(message, r.message) << r.what;
    }
}

TEST_F(EffectState, SetStateSelectsThemesByOrigin)
{
    const auto foreign = foreign_theme();
    const auto builtin = default_theme();
    ASSERT_NE(builtin, nullptr);
    // uid_after is the uid after set_state, 0 meaning no theme; collection_object asks that the
    // current theme is the default theme's very object, not a copy.
    struct row {
        const char* what;
        std::vector<std::uint8_t> state;
        bool from_host;
        bool start_without_theme;
        std::uint32_t uid_after;  // 0: no theme
        bool collection_object;   // the current theme is the collection's object of that uid
    } rows[] = {
        {"stored theme, host", state_with(*builtin), true, true, builtin->get_uuid(), true},
        {"stored theme, preset", state_with(*builtin), false, true, builtin->get_uuid(), true},
        {"embedded theme, host", state_with(*foreign), true, false, foreign->get_uuid(), false},
        {"embedded theme, preset", state_with(*foreign), false, false, builtin->get_uuid(), true},
        {"embedded theme, preset, none current", state_with(*foreign), false, true, builtin->get_uuid(), true},
        {"unreadable record keeps the theme", state_with_bad_count(), true, false, builtin->get_uuid(), true},
        {"unreadable record, none current", state_with_bad_count(), true, true, builtin->get_uuid(), true},
        {"flag 0, none current", state_without_theme(), true, true, builtin->get_uuid(), true},
    };
    // A host load keeps an embedded foreign theme, while a preset load of a foreign theme, an
    // unreadable record or a flag of 0 all end on the default theme, whether or not a theme was
    // current before.
    for (const row& r : rows) {
        // Each row starts either without a theme or on the default theme, so no row depends on the
        // one before it.
        component->set_theme_by_uid(r.start_without_theme ? no_such_uid : builtin->get_uuid());
        ASSERT_TRUE(component->set_state(r.state, r.from_host)) << r.what;
        EXPECT_EQ(component->get_theme_uid(), r.uid_after) << r.what;
        if (r.collection_object) {
            EXPECT_EQ(component->get_current_theme(), builtin) << r.what;
        }
    }

    // The embedded theme as the record restores it: version 0, not added to the store.
    component->set_state(state_with(*foreign), true);
    // The host load above installs the embedded theme itself, so this object comes from the record
    // and not from the store.
    const auto embedded = component->get_current_theme();
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->get_version(), 0u);
    EXPECT_EQ(embedded->get_name(), "Foreign Look");
    EXPECT_EQ(embedded->get_luts().size(), 2u);
    EXPECT_FALSE(component->has_theme(foreign->get_uuid()));
}

TEST_F(EffectState, ThemesWithNumbersThatAreNotFiniteAreRefusedAndTheThemeStays)
{
    set("Angle", 30.0f);
    set("Strength", 100.0f);
    const auto builtin = default_theme();
    // The store folder must exist before a theme file is written into it below.
    std::filesystem::create_directories(store_folder());
    // The file name below repeats the uid handed to unusable_themes, so each pass overwrites the
    // same file in the store folder.
    for (const auto& [what, bad] : zt1::test::unusable_themes(0x0bad0001u)) {
        // In a host's or a preset's state: the record is unreadable.
        const auto state = state_with(*bad);
        std::string message;
        // An unreadable record makes check_state return true with the fixed text even when not
        // quiet.
        EXPECT_TRUE(component->check_state(state, false, message)) << what;
        EXPECT_EQ(message, unreadable) << what;
        EXPECT_TRUE(component->set_state(state, true)) << what;
        EXPECT_EQ(component->get_current_theme(), builtin) << what;

        // As a file in the store folder: the store leaves it out.
        ASSERT_TRUE(lumivex_theme_file_serializer_v1::write_theme_to_file(*bad, store_folder() + "/theme_0bad0001.lvx"))
            << what;
        // Rescanning the folder must skip the bad file and add or replace nothing, so the current
        // theme stays the default one.
        get_lumivex_vault()->fill_theme_collection_from_appdata();
        EXPECT_FALSE(component->has_theme(bad->get_uuid())) << what;
        EXPECT_EQ(component->get_current_theme(), builtin) << what;
    }
    // After all passes, the render table built from the current theme must hold only finite colour
    // channels.
    render_setup();
    for (const argb_color& e : component->get_table().entries())
        ASSERT_TRUE(std::isfinite(e.r) && std::isfinite(e.g) && std::isfinite(e.b));
}

TEST_F(EffectState, ShortOrRefusedStatesLeaveTheThemeAlone)
{
    const auto full = component->get_state();
    component->set_theme_by_uid(no_such_uid);
    // Parameters only: accepted, no theme change, no default theme.
    const std::vector<std::uint8_t> params_only(full.begin(), full.begin() + B);
    EXPECT_TRUE(component->set_state(params_only, true));
    EXPECT_EQ(component->get_current_theme(), nullptr);
    // Refused by the parameter blob: false and still nothing.
    EXPECT_FALSE(component->set_state({}, true));
    std::vector<std::uint8_t> bad_magic = full;
    // Breaking the first magic byte makes the parameter blob refuse the state, so the theme part
    // is never applied.
    bad_magic[0] = 'x';
    EXPECT_FALSE(component->set_state(bad_magic, true));
    EXPECT_EQ(component->get_current_theme(), nullptr);
}

TEST_F(EffectState, SetStateAsksAnOpenEditorToShowTheTheme)
{
    const auto state = component->get_state();
    auto ui = open_editor();
    ASSERT_TRUE(ui->is_open());
    // The download the editor starts on opening refreshes it from its own
    // thread; once it is over, only set_state may ask.
    get_lumivex_vault()->stop_download_themes();
    // Drains the update requests left over from opening, so the checks below see only what
    // set_state asks for.
    ui->take_display_update();
    ui->take_list_update();
    ASSERT_TRUE(component->set_state(state, true));
    EXPECT_TRUE(ui->take_display_update());
    // set_state asks the editor for a display refresh only, never a list refresh.
    EXPECT_FALSE(ui->take_list_update());
    ui->close();
    ASSERT_TRUE(component->set_state(state, true));
    EXPECT_FALSE(ui->take_display_update()) << "a closed editor is not asked";
}

}  // namespace
