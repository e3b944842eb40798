/*
 * Tests a fixed-size byte state for a theme. write_theme_to_vector writes it at a given offset,
 * leaves the bytes before that offset alone and sizes the vector to offset + state_size.
 * read_theme_from_vector parses it back. In the layout these tests check, a name field is followed
 * by a 16-bit record count at byte 114 and fixed-size records from byte 116. Record 0 is the
 * post-processing slot and is always counted; up to ten anchors follow. Refused input leaves the
 * target theme as it was. A version 2 state reads every record as an anchor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/theme/theme_test_tables.h"
#include "theme/lumivex_theme_state_serializer_v1.h"

using namespace zt1;
using state = lumivex_theme_state_serializer_v1;

namespace {

// Equals records_at + 11 * record_size (116 + 11 * 393224), so the state holds exactly eleven
// record slots whatever the theme's anchor count.
constexpr std::size_t state_size = 4325580;
// Each record has an 8-byte header: the tests write its angle at +0, and its table data starts at
// +8.
constexpr std::size_t record_size = 393224;
constexpr std::size_t records_at = 116;

// Anchor k gets the table from seed 200 + k at angle 30k + 1.5. The background data is set so the
// tests can see that it is not stored.
lumivex_theme_v1 theme_with(std::size_t anchors, bool post, const std::string& name = "State Theme")
{
    lumivex_theme_v1 theme(name, 6, 0xC0FFEE);
    theme.set_background_data(std::vector<char>{'p', 'n', 'g'});
    for (std::size_t k = 0; k < anchors; ++k)
        theme.add_anchor_lut(test::random_table(std::uint32_t(200 + k), 0.3f), float(k) * 30.0f + 1.5f);
    if (post) theme.set_post_processing_lut(test::random_table(300));
    return theme;
}

// Little-endian: byte 114 is the low byte, so a count of 11 reads back from 11, 0.
std::uint16_t count_at(const std::vector<std::uint8_t>& v, std::size_t offset)
{
    return std::uint16_t(v[offset + 114] | v[offset + 115] << 8);
}

// Checks the half-open range [from, to).
bool all_zero(const std::vector<std::uint8_t>& v, std::size_t from, std::size_t to)
{
    return std::all_of(v.begin() + std::ptrdiff_t(from), v.begin() + std::ptrdiff_t(to),
                       [](std::uint8_t b) { return b == 0; });
}

}  // namespace

TEST(ThemeStateSerializer, RoundTripKeepsTablesAndDropsVersionAndBackground)
{
    EXPECT_EQ(state::get_state_size(), state_size);
    for (bool post : {false, true}) {
        const lumivex_theme_v1 theme = theme_with(7, post);
        // The 33 bytes of 0xAB ahead of the offset must survive the write unchanged.
        std::vector<std::uint8_t> bytes(33, 0xAB);
        ASSERT_TRUE(state::write_theme_to_vector(theme, bytes, 33));
        ASSERT_EQ(bytes.size(), 33 + state_size);
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.begin() + 33, [](std::uint8_t b) { return b == 0xAB; }));
        const std::vector<std::uint8_t> head = {'1', 'v', 's', 'l', 3, 0, 0, 0, 0xEE, 0xFF, 0xC0, 0};
        EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin() + 33));
        // 7 anchors plus the post-processing slot. That slot is counted even when post is false.
        EXPECT_EQ(count_at(bytes, 33), 8);

        lumivex_theme_v1 read;
        ASSERT_TRUE(state::read_theme_from_vector(read, bytes, 33));
        EXPECT_EQ(read.get_name(), "State Theme");
        EXPECT_EQ(read.get_uuid(), 0xC0FFEEu);
        EXPECT_EQ(read.get_version(), 0u);
        EXPECT_EQ(read.get_background_raw_data_length(), 0u);
        const auto w = theme.get_luts(), r = read.get_luts();
        ASSERT_EQ(r.size(), w.size());
        for (std::size_t k = 0; k < w.size(); ++k) {
            EXPECT_EQ(test::float_bits(r[k].angle), test::float_bits(w[k].angle));
            // The alpha comparison is against one, not against the written alpha.
            EXPECT_TRUE(test::rgb_identical_alpha_one(*w[k].lut, *r[k].lut)) << k;
        }
        ASSERT_EQ(bool(read.get_post_processing_lut()), post);
        if (post) {
            EXPECT_TRUE(
                test::rgb_identical_alpha_one(*theme.get_post_processing_lut(), *read.get_post_processing_lut()));
        }

        // Same theme, same bytes.
        std::vector<std::uint8_t> again;
        ASSERT_TRUE(state::write_theme_to_vector(read, again, 33));
        // The rewrite matches byte for byte even though read has lost the original's version 6 and
        // its background, so neither of them reaches the bytes.
        EXPECT_TRUE(std::equal(again.begin() + 33, again.end(), bytes.begin() + 33));
    }
}

TEST(ThemeStateSerializer, RecordSlotsInUseAndZeroedRest)
{
    std::vector<std::uint8_t> full;
    ASSERT_TRUE(state::write_theme_to_vector(theme_with(10, true), full, 0));
    EXPECT_EQ(count_at(full, 0), 11);
    // With ten anchors and a post table, slot 10 holds data past its 8-byte header.
    EXPECT_FALSE(all_zero(full, records_at + 10 * record_size + 8, state_size));

    std::vector<std::uint8_t> two(state_size + 100, 0x5A);  // old content must not survive
    // The vector starts longer than the state and full of 0x5A, so the write must shrink it and
    // zero every unused byte.
    ASSERT_TRUE(state::write_theme_to_vector(theme_with(2, false), two, 0));
    ASSERT_EQ(two.size(), state_size);
    EXPECT_EQ(count_at(two, 0), 3);
    // Record 0: angle -1.0, edge and reserved 0, zero data.
    const std::vector<std::uint8_t> rec0 = {0x00, 0x00, 0x80, 0xbf, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(rec0.begin(), rec0.end(), two.begin() + records_at));
    EXPECT_TRUE(all_zero(two, records_at + 8, records_at + record_size));
    // Slots 3 through 10 lie beyond the count of 3 and must be all zero.
    EXPECT_TRUE(all_zero(two, records_at + 3 * record_size, state_size));
    EXPECT_EQ(two[113], 0);  // padding
}

TEST(ThemeStateSerializer, MoreThanTenAnchorsKeepsTheFirstTen)
{
    // Thirteen anchors give count 11: ten anchors plus the post slot. Anchors past the tenth are
    // dropped, and the tenth one, w[9], survives intact.
    const lumivex_theme_v1 theme = theme_with(13, true);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(state::write_theme_to_vector(theme, bytes, 5));
    ASSERT_EQ(bytes.size(), 5 + state_size);
    EXPECT_EQ(count_at(bytes, 5), 11);
    lumivex_theme_v1 read;
    ASSERT_TRUE(state::read_theme_from_vector(read, bytes, 5));
    const auto r = read.get_luts(), w = theme.get_luts();
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[9].angle, w[9].angle);
    EXPECT_TRUE(test::rgb_identical_alpha_one(*w[9].lut, *r[9].lut));
    EXPECT_TRUE(read.get_post_processing_lut());
}

TEST(ThemeStateSerializer, NameIsCutTo100Bytes)
{
    const std::string long_name(150, 'n');
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(state::write_theme_to_vector(theme_with(2, false, long_name), bytes, 0));
    // Byte 112 follows the first 100 name bytes and holds the terminating zero.
    EXPECT_EQ(bytes[12 + 100], 0);
    lumivex_theme_v1 read;
    ASSERT_TRUE(state::read_theme_from_vector(read, bytes, 0));
    EXPECT_EQ(read.get_name(), long_name.substr(0, 100));

    // A stored name field without any zero byte reads within its 101 bytes.
    std::fill(bytes.begin() + 12, bytes.begin() + 113, std::uint8_t('z'));
    bytes[113] = 'q';
    lumivex_theme_v1 unterminated;
    ASSERT_TRUE(state::read_theme_from_vector(unterminated, bytes, 0));
    EXPECT_EQ(unterminated.get_name(), std::string(101, 'z'));
}

TEST(ThemeStateSerializer, SizeBoundsAndResizing)
{
    std::vector<std::uint8_t> bytes(7 + 5000000, 1);
    ASSERT_TRUE(state::write_theme_to_vector(theme_with(3, true), bytes, 7));
    EXPECT_EQ(bytes.size(), 7 + state_size);

    // Bytes beyond offset + state_size are allowed. A read needs at least that many.
    std::vector<std::uint8_t> spare = bytes;
    spare.resize(spare.size() + 9, 0xCC);
    lumivex_theme_v1 ok;
    EXPECT_TRUE(state::read_theme_from_vector(ok, spare, 7));

    std::vector<std::uint8_t> short_by_one(bytes.begin(), bytes.end() - 1);
    lumivex_theme_v1 theme;
    EXPECT_FALSE(state::read_theme_from_vector(theme, short_by_one, 7));
    EXPECT_FALSE(state::read_theme_from_vector(theme, bytes, bytes.size() + 10));
    // An offset so large that offset + state_size wraps past 64 bits is refused as well.
    EXPECT_FALSE(state::read_theme_from_vector(theme, bytes, ~std::uint64_t(0)));
}

TEST(ThemeStateSerializer, DamagedRecordsAndNumbersThatAreNotFiniteAreRefusedAndTheThemeIsUntouched)
{
    std::vector<std::uint8_t> good;
    ASSERT_TRUE(state::write_theme_to_vector(theme_with(4, true), good, 0));
    // Returns a copy of the good state with patch written over the bytes starting at at.
    const auto with = [&](std::size_t at, std::vector<std::uint8_t> patch) {
        auto v = good;
        std::copy(patch.begin(), patch.end(), v.begin() + std::ptrdiff_t(at));
        return v;
    };
    std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"magic", with(0, {'1', 'v', 'x', 'l'})}, {"version 0", with(4, {0, 0, 0, 0})},
        {"count 0", with(114, {0, 0})},           {"count 12", with(114, {12, 0})},
        {"count 65535", with(114, {0xff, 0xff})},
    };
    // The writer accepts each of these themes, but the reader must refuse what it wrote.
    for (const auto& [what, bad] : test::unusable_themes(0xbad)) {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(state::write_theme_to_vector(*bad, bytes, 0)) << what;
        cases.emplace_back(what, std::move(bytes));
    }
    for (const auto& [what, bytes] : cases) {
        // Non-default name, version and empty tables, so that any partial read would show.
        lumivex_theme_v1 theme("keep", 9, 99);
        EXPECT_FALSE(state::read_theme_from_vector(theme, bytes, 0)) << what;
        EXPECT_EQ(theme.get_name(), "keep") << what;
        EXPECT_EQ(theme.get_version(), 9u) << what;
        EXPECT_TRUE(theme.get_luts().empty()) << what;
        EXPECT_FALSE(theme.get_post_processing_lut()) << what;
    }
}

TEST(ThemeStateSerializer, DataThatIsNotUsedMayHoldAnything)
{
    // An absent post-processing table, free slots.
    lumivex_theme_v1 fine = theme_with(2, false);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(state::write_theme_to_vector(fine, bytes, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The post table is absent (record 0's angle is -1) and only slots 1 and 2 are counted, so
    // NaNs in these places must not cause a refusal.
    std::memcpy(bytes.data() + records_at + 8, &nan, 4);                    // record 0's data, angle -1
    std::memcpy(bytes.data() + records_at + 3 * record_size, &nan, 4);      // slot 3's angle
    std::memcpy(bytes.data() + records_at + 4 * record_size + 8, &nan, 4);  // slot 4's data
    lumivex_theme_v1 read;
    ASSERT_TRUE(state::read_theme_from_vector(read, bytes, 0));
    EXPECT_EQ(read.get_luts().size(), 2u);
    EXPECT_FALSE(read.get_post_processing_lut());
}

TEST(ThemeStateSerializer, OlderVersionsReadEveryRecordAsAnAnchor)
{
    std::vector<std::uint8_t> bytes;
    const lumivex_theme_v1 theme = theme_with(3, true);
    ASSERT_TRUE(state::write_theme_to_vector(theme, bytes, 0));
    // Byte 4 is the version field patched by the "version 0" case above. Setting it to 2 makes
    // record 0 an anchor.
    bytes[4] = 2;
    lumivex_theme_v1 read;
    ASSERT_TRUE(state::read_theme_from_vector(read, bytes, 0));
    EXPECT_FALSE(read.get_post_processing_lut());
    const auto r = read.get_luts();
    ASSERT_EQ(r.size(), 4u);
    // Record 0's angle is 1.0 here because a post table was written. It becomes the first anchor,
    // so 3 anchors plus 1 gives 4.
    EXPECT_EQ(r[0].angle, 1.0f);  // the post-processing slot, read as an anchor
    EXPECT_TRUE(test::rgb_identical_alpha_one(*theme.get_post_processing_lut(), *r[0].lut));

    // A count of 11 is accepted under version 2, giving eleven anchors.
    bytes[114] = 11;  // all eleven slots in use, as a version 2 record may have them
    lumivex_theme_v1 eleven;
    ASSERT_TRUE(state::read_theme_from_vector(eleven, bytes, 0));
    EXPECT_EQ(eleven.get_luts().size(), 11u);
}
