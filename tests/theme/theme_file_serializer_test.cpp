/*
 * Tests lumivex_theme_file_serializer_v1 against a byte layout that file_bytes builds without
 * using the writer. The layout is magic, format, a version field from format 2 on, uid, a
 * length-prefixed background and name, a 16-bit record count, then fixed-size records. Each record
 * holds an angle, an edge, a reserved word and 32768 RGB float triples. In format 3, which the
 * writer produces, record 0 is a post-processing slot whose table counts only with a positive
 * angle; older formats read every record as an anchor. Readers must refuse damaged, truncated or
 * non-finite input and leave the target theme as it was, and writers must refuse themes that do
 * not fit the fields before writing anything.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scoped_temp_folder.h"
#include "tests/theme/theme_test_tables.h"
#include "theme/lumivex_theme_file_serializer_v1.h"

using namespace zt1;
using serializer = lumivex_theme_file_serializer_v1;

namespace {

// 4 bytes of angle, 2 of edge, 2 reserved, then 32768 entries * 3 floats * 4 bytes = 393216, so
// 393224 bytes per record.
constexpr std::size_t record_size = 393224;

// Low byte first, the order the golden header bytes show the writer using.
void put_u16(std::vector<std::uint8_t>& v, std::uint16_t x)
{
    v.push_back(std::uint8_t(x));
    v.push_back(std::uint8_t(x >> 8));
}

void put_u32(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    for (int k = 0; k < 4; ++k) v.push_back(std::uint8_t(x >> (8 * k)));
}

void put_f32(std::vector<std::uint8_t>& v, float f) { put_u32(v, test::float_bits(f)); }

struct file_record {
    float angle;
    std::shared_ptr<lut_argb<32>> table;  // null: zero data
};

// A theme file put together byte by byte, independent of the writer.
std::vector<std::uint8_t> file_bytes(std::uint32_t format, std::uint32_t version, std::uint32_t uid,
                                     const std::string& background, const std::string& name,
                                     const std::vector<file_record>& records)
{
    std::vector<std::uint8_t> v = {'1', 'v', 'x', 'l'};
    put_u32(v, format);
    // Only format 2 and later carry a version; for format 1 the reader reports version 1, as the
    // older-format test expects.
    if (format >= 2) put_u32(v, version);
    put_u32(v, uid);
    put_u32(v, std::uint32_t(background.size()));
    v.insert(v.end(), background.begin(), background.end());
    put_u16(v, std::uint16_t(name.size()));
    v.insert(v.end(), name.begin(), name.end());
    put_u16(v, std::uint16_t(records.size()));
    for (const file_record& r : records) {
        put_f32(v, r.angle);
        // Edge is 32 and the reserved word is 0; a null table writes 32768 zero entries.
        put_u16(v, 32);
        put_u16(v, 0);
        for (std::size_t i = 0; i < 32768; ++i) {
            const argb_color e = r.table ? (*r.table)[i] : argb_color{};
            // Only RGB is stored and alpha never reaches the file, which is why comparisons use
            // rgb_identical_alpha_one.
            put_f32(v, e.r);
            put_f32(v, e.g);
            put_f32(v, e.b);
        }
    }
    return v;
}

std::string to_string(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::vector<std::uint8_t> write_bytes(const lumivex_theme_v1& theme)
{
    std::ostringstream out(std::ios::binary);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value; a failed write still returns whatever reached the stream.
    EXPECT_TRUE(serializer::write_theme_to_stream(theme, out));
    const std::string s = out.str();
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

// Anchors are added out of angle order (200, 0, 110), and the header test finds 200 in the first
// anchor record, so the writer keeps insertion order. Each seed gives the same table on every
// call, since that test compares against a fresh sample_theme.
lumivex_theme_v1 sample_theme(bool with_post)
{
    lumivex_theme_v1 theme("Golden Hour", 2, 0x1a2b);
    theme.set_background_data(std::vector<char>{'\x89', 'P', 'N', 'G', '\r', '\n'});
    theme.add_anchor_lut(test::random_table(1, 0.5f), 200.0f);
    theme.add_anchor_lut(test::random_table(2), 0.0f);
    theme.add_anchor_lut(test::random_table(3), 110.0f);
    if (with_post) theme.set_post_processing_lut(test::random_table(4));
    return theme;
}

// folder is declared first so it is constructed before path copies its location; members are
// initialised in declaration order.
struct temp_dir {
    test::scoped_temp_folder folder;
    std::filesystem::path path{folder.path()};
};

void expect_same_theme(const lumivex_theme_v1& written, const lumivex_theme_v1& read)
{
    EXPECT_EQ(read.get_name(), written.get_name());
    EXPECT_EQ(read.get_uuid(), written.get_uuid());
    EXPECT_EQ(read.get_version(), written.get_version());
    ASSERT_EQ(read.get_background_raw_data_length(), written.get_background_raw_data_length());
    if (written.get_background_raw_data_length()) {
        EXPECT_EQ(std::memcmp(read.get_background_raw_data(), written.get_background_raw_data(),
                              written.get_background_raw_data_length()),
                  0);
    }
    // Anchors are compared by index, so their order must survive the round trip; angles are
    // compared bit for bit, not by value.
    const auto w = written.get_luts(), r = read.get_luts();
    ASSERT_EQ(r.size(), w.size());
    for (std::size_t k = 0; k < w.size(); ++k) {
        EXPECT_EQ(test::float_bits(r[k].angle), test::float_bits(w[k].angle));
        EXPECT_TRUE(test::rgb_identical_alpha_one(*w[k].lut, *r[k].lut)) << "anchor " << k;
    }
    ASSERT_EQ(bool(read.get_post_processing_lut()), bool(written.get_post_processing_lut()));
    if (written.get_post_processing_lut()) {
        EXPECT_TRUE(test::rgb_identical_alpha_one(*written.get_post_processing_lut(), *read.get_post_processing_lut()));
    }
}

}  // namespace

TEST(ThemeFileSerializer, HeaderBytesAreExact)
{
    const auto bytes = write_bytes(sample_theme(false));
    const std::vector<std::uint8_t> golden = {
        '1',  'v',  'x',  'l',                                              // magic
        3,    0,    0,    0,                                                // format
        2,    0,    0,    0,                                                // theme version
        0x2b, 0x1a, 0,    0,                                                // uid
        6,    0,    0,    0,                                                // background length
        0x89, 'P',  'N',  'G',  '\r', '\n',                                 // background
        11,   0,                                                            // name length
        'G',  'o',  'l',  'd',  'e',  'n',  ' ', 'H', 'o', 'u', 'r', 4, 0,  // records: post-processing slot + 3 anchors
        0x00, 0x00, 0x80, 0xbf,                                             // record 0 angle -1.0: no post-processing
        32,   0,    0,    0,                                                // edge 32, reserved 0
    };
    // The golden vector ends with the first 8 bytes of record 0; without them it is the header,
    // followed by four whole records: the post-processing slot and three anchors.
    ASSERT_EQ(bytes.size(), golden.size() - 8 + 4 * record_size);
    EXPECT_TRUE(std::equal(golden.begin(), golden.end(), bytes.begin()));
    // data0 is where record 0's triples start, just past its angle, edge and reserved word.
    const std::size_t data0 = golden.size();
    // With no post-processing table, the slot's triples are all zero bytes.
    EXPECT_TRUE(std::all_of(bytes.begin() + data0, bytes.begin() + data0 + record_size - 8,
                            [](std::uint8_t b) { return b == 0; }));
    // Record 1: angle 200.0 (0x43480000), edge 32, then the table's r of entry 0.
    const std::size_t rec1 = data0 - 8 + record_size;
    const std::vector<std::uint8_t> head1 = {0x00, 0x00, 0x48, 0x43, 32, 0, 0, 0};
    EXPECT_TRUE(std::equal(head1.begin(), head1.end(), bytes.begin() + rec1));
    // Reassembles the red float of entry 0 from four little-endian bytes.
    const std::uint32_t r0 = std::uint32_t(bytes[rec1 + 8]) | std::uint32_t(bytes[rec1 + 9]) << 8 |
                             std::uint32_t(bytes[rec1 + 10]) << 16 | std::uint32_t(bytes[rec1 + 11]) << 24;
    EXPECT_EQ(r0, test::float_bits((*sample_theme(false).get_luts()[0].lut)[0].r));
}

TEST(ThemeFileSerializer, RoundTripIsBitIdenticalAndStable)
{
    for (bool with_post : {false, true}) {
        const lumivex_theme_v1 theme = sample_theme(with_post);
        const auto bytes = write_bytes(theme);
        // Writing the same theme twice must give identical bytes.
        EXPECT_EQ(write_bytes(theme), bytes);

        lumivex_theme_v1 read;
        ASSERT_TRUE(serializer::read_theme_from_vector(read, bytes, 0));
        expect_same_theme(theme, read);
        // Written back, the same bytes.
        EXPECT_EQ(write_bytes(read), bytes);
    }
}

TEST(ThemeFileSerializer, ThemeWithoutAnchorsHasOnlyThePostProcessingRecord)
{
    const lumivex_theme_v1 theme("empty", 5, 9);
    const auto bytes = write_bytes(theme);
    // Magic, format, version, uid and background length (no background bytes follow), the name
    // length, then the 5 bytes of "empty".
    const std::size_t head = 4 + 4 + 4 + 4 + 4 + 2 + 5;
    ASSERT_EQ(bytes.size(), head + 2 + record_size);
    // A record count of 1, low byte first: even with no anchors the post-processing slot is
    // written.
    EXPECT_EQ(bytes[head], 1);
    EXPECT_EQ(bytes[head + 1], 0);
    lumivex_theme_v1 read;
    ASSERT_TRUE(serializer::read_theme_from_vector(read, bytes, 0));
    EXPECT_TRUE(read.get_luts().empty());
    EXPECT_FALSE(read.get_post_processing_lut());
    // With no background the reader gives a null pointer, not an empty buffer.
    EXPECT_EQ(read.get_background_raw_data(), nullptr);
}

TEST(ThemeFileSerializer, OlderFormatsReadEveryRecordAsAnAnchor)
{
    const auto a = test::random_table(31), b = test::random_table(32);
    struct Case {
        std::uint32_t format;
        std::uint32_t version_read;
    };
    // Format 1 has no version field and reads as version 1; format 2 carries the 7 that file_bytes
    // writes.
    for (const Case c : {Case{1, 1}, Case{2, 7}}) {
        const auto bytes = file_bytes(c.format, 7, 3, "bg", "old", {{10.0f, a}, {190.0f, b}});
        lumivex_theme_v1 read;
        ASSERT_TRUE(serializer::read_theme_from_vector(read, bytes, 0)) << c.format;
        EXPECT_EQ(read.get_version(), c.version_read);
        EXPECT_EQ(read.get_uuid(), 3u);
        EXPECT_EQ(read.get_name(), "old");
        const auto luts = read.get_luts();
        ASSERT_EQ(luts.size(), 2u);
        // In an older file, record 0 is the first anchor at angle 10, not a post-processing slot.
        EXPECT_EQ(luts[0].angle, 10.0f);
        EXPECT_TRUE(test::rgb_identical_alpha_one(*a, *luts[0].lut));
        EXPECT_TRUE(test::rgb_identical_alpha_one(*b, *luts[1].lut));
        EXPECT_FALSE(read.get_post_processing_lut());
    }
}

TEST(ThemeFileSerializer, PostProcessingRecordNeedsAPositiveAngle)
{
    const auto post = test::random_table(41), anchor = test::random_table(42);
    // Only 1.0 and 0.5 enable the table. With -1 or 0, record 0 is still read past, so the single
    // anchor at 33 is what remains.
    for (const float angle : {-1.0f, 0.0f, 1.0f, 0.5f}) {
        const auto bytes = file_bytes(3, 1, 1, "", "p", {{angle, post}, {33.0f, anchor}});
        lumivex_theme_v1 read;
        ASSERT_TRUE(serializer::read_theme_from_vector(read, bytes, 0));
        ASSERT_EQ(read.get_luts().size(), 1u);
        EXPECT_EQ(read.get_luts()[0].angle, 33.0f);
        EXPECT_EQ(bool(read.get_post_processing_lut()), angle > 0.0f) << angle;
    }
}

TEST(ThemeFileSerializer, APostProcessingRecordThatIsNotUsedMayHoldAnything)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto good = test::random_table(81);
    auto nan_data = std::make_shared<lut_argb<32>>(*good);
    (*nan_data)[5].b = nan;
    // NaN is not greater than zero, so a NaN angle also disables the slot, and its table, holding
    // a NaN blue in entry 5, does not make the read fail.
    for (const float angle : {-1.0f, 0.0f, nan}) {
        lumivex_theme_v1 read;
        EXPECT_TRUE(serializer::read_theme_from_vector(
            read, file_bytes(3, 1, 1, "", "p", {{angle, nan_data}, {10.0f, good}, {90.0f, good}}), 0))
            << angle;
        EXPECT_FALSE(read.get_post_processing_lut());
    }
}

TEST(ThemeFileSerializer, ReadsFromAnOffsetIntoAVectorAndFromFiles)
{
    temp_dir dir;
    const lumivex_theme_v1 theme = sample_theme(true);
    // 17 filler bytes come before the file, showing that parsing starts at the given offset.
    std::vector<std::uint8_t> bytes(17, 0xEE);
    const auto file = write_bytes(theme);
    bytes.insert(bytes.end(), file.begin(), file.end());
    lumivex_theme_v1 read;
    ASSERT_TRUE(serializer::read_theme_from_vector(read, bytes, 17));
    expect_same_theme(theme, read);

    lumivex_theme_v1 past_end;
    // An offset at or past the end of the vector is refused.
    EXPECT_FALSE(serializer::read_theme_from_vector(past_end, bytes, bytes.size() + 1));
    EXPECT_FALSE(serializer::read_theme_from_vector(past_end, bytes, bytes.size()));

    const std::string path = (dir.path / "theme_00001a2b.lvx").string();
    ASSERT_TRUE(serializer::write_theme_to_file(theme, path));
    lumivex_theme_v1 from_file;
    ASSERT_TRUE(serializer::read_theme_from_file(from_file, path));
    expect_same_theme(theme, from_file);

    lumivex_theme_v1 missing;
    EXPECT_FALSE(serializer::read_theme_from_file(missing, (dir.path / "missing.lvx").string()));
    // Writing into folders that do not exist reports failure.
    EXPECT_FALSE(serializer::write_theme_to_file(theme, (dir.path / "no" / "such" / "x.lvx").string()));
}

TEST(ThemeFileSerializer, DamagedHeadersAndNumbersThatAreNotFiniteAreRefusedAndTheThemeIsUntouched)
{
    const auto good = write_bytes(sample_theme(true));
    const auto tiny = file_bytes(3, 1, 1, "", "n", {});  // name length at 20, count at 23
    const auto corrupt = [](std::vector<std::uint8_t> v, std::size_t at, std::vector<std::uint8_t> with) {
        std::copy(with.begin(), with.end(), v.begin() + std::ptrdiff_t(at));
        return v;
    };
    // In good, the background is 6 bytes and the name 11, so the record count sits at 20 + 6 + 2 +
    // 11 = 39; a count of 5 promises one record more than the four that are there.
    std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"magic", corrupt(good, 0, {'1', 'v', 's', 'l'})},
        {"format 0", corrupt(good, 4, {0, 0, 0, 0})},
        {"background length beyond the data", corrupt(good, 16, {0xff, 0xff, 0xff, 0xff})},
        {"background length past the end", corrupt(tiny, 16, {6, 0, 0, 0})},
        {"name length beyond the data", corrupt(tiny, 20, {0xff, 0xff})},
        {"name length past the end", corrupt(tiny, 20, {4, 0})},
        {"record count beyond the data", corrupt(good, 39, {0xff, 0xff})},
        {"one record too many", corrupt(good, 39, {5, 0})},
    };
    // Each of these themes must write successfully, as write_bytes expects, and yet be refused on
    // reading.
    for (const auto& [what, bad] : test::unusable_themes(0xbad)) cases.emplace_back(what, write_bytes(*bad));
    // Older formats have no post-processing record: record 0 is an anchor and checked as one.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto anchor = test::random_table(81);
    cases.emplace_back("format 2, record 0 at NaN", file_bytes(2, 1, 1, "", "o", {{nan, anchor}, {90.0f, anchor}}));
    for (const auto& [what, bytes] : cases) {
        // The target starts with known contents so the checks below can prove that a failed read
        // left it as it was.
        lumivex_theme_v1 theme("before", 4, 77);
        EXPECT_FALSE(serializer::read_theme_from_vector(theme, bytes, 0)) << what;
        EXPECT_EQ(theme.get_name(), "before") << what;
        EXPECT_EQ(theme.get_uuid(), 77u) << what;
        EXPECT_TRUE(theme.get_luts().empty()) << what;
        EXPECT_FALSE(theme.get_post_processing_lut()) << what;
        EXPECT_EQ(theme.get_background_raw_data_length(), 0u) << what;
    }
}

TEST(ThemeFileSerializer, TruncatedFilesReturnFalseAtEveryCut)
{
    const auto good = write_bytes(sample_theme(true));
    std::vector<std::size_t> cuts;
    for (std::size_t n = 0; n < 64; ++n) cuts.push_back(n);  // every field of the head
    for (std::size_t n = 64; n < good.size(); n += 49157) cuts.push_back(n);
    for (std::size_t k = 1; k <= 4; ++k) {
        // 39 + 2 is where the first record begins, and k records later is the end of record k; the
        // cuts land 1 and 7 bytes before each end.
        const std::size_t rec_end = 39 + 2 + k * record_size;
        cuts.push_back(rec_end - 1);
        cuts.push_back(rec_end - 7);
    }
    cuts.push_back(good.size() - 1);
    for (const std::size_t cut : cuts) {
        const std::vector<std::uint8_t> part(good.begin(), good.begin() + std::ptrdiff_t(cut));
        lumivex_theme_v1 theme;
        EXPECT_FALSE(serializer::read_theme_from_vector(theme, part, 0)) << "cut at " << cut;
        // After a refused read, the theme still holds no anchors.
        EXPECT_TRUE(theme.get_luts().empty());

        // Streams that cannot seek take the chunked path.
        struct unseekable : std::stringbuf {
            using std::stringbuf::stringbuf;
            // A seekoff result of -1 reports failure for every position query, so the reader
            // cannot learn the stream length in advance.
            pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override
            {
                return pos_type(off_type(-1));
            }
        } buf(to_string(part), std::ios::in);
        std::istream in(&buf);
        EXPECT_FALSE(serializer::read_theme_from_stream(theme, in)) << "stream cut at " << cut;
    }
    // Trailing bytes after the last record are not an error.
    auto longer = good;
    longer.push_back(0);
    lumivex_theme_v1 theme;
    // The reader stops after the announced records and ignores whatever follows.
    EXPECT_TRUE(serializer::read_theme_from_vector(theme, longer, 0));
}

TEST(ThemeFileSerializer, HostileLengthsOnAnUnseekableStreamFailWithoutHugeAllocations)
{
    // 4 GiB of background announced, 3 bytes there; then 65535 records announced.
    struct unseekable : std::stringbuf {
        using std::stringbuf::stringbuf;
        pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override
        {
            return pos_type(off_type(-1));
        }
    };
    // Magic, format 3, version 1 and uid 1, then a background length of 0xffffffff followed by
    // only three bytes.
    std::vector<std::uint8_t> big_bg = {'1', 'v', 'x', 'l', 3,    0,    0,    0,    1,   0,   0,  0,
                                        1,   0,   0,   0,   0xff, 0xff, 0xff, 0xff, 'a', 'b', 'c'};
    std::vector<std::uint8_t> many = file_bytes(3, 1, 1, "", "n", {});
    // The last two bytes are the record count; 65535 is announced while no record data follows.
    many[many.size() - 2] = 0xff;
    many[many.size() - 1] = 0xff;
    for (const auto& bytes : {big_bg, many}) {
        unseekable buf(to_string(bytes), std::ios::in);
        std::istream in(&buf);
        lumivex_theme_v1 theme;
        EXPECT_FALSE(serializer::read_theme_from_stream(theme, in));
    }
}

TEST(ThemeFileSerializer, WritersReportFailure)
{
    const lumivex_theme_v1 theme = sample_theme(true);

    std::ostringstream closed;
    // With badbit set, every output operation on the stream fails at once.
    closed.setstate(std::ios::badbit);
    EXPECT_FALSE(serializer::write_theme_to_stream(theme, closed));

    // A device that refuses every byte.
    struct full_disk : std::streambuf {
        // overflow returning eof and xsputn returning 0 make every put fail, so the stream sets
        // badbit during the write.
        int_type overflow(int_type) override { return traits_type::eof(); }
        std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    } full;
    std::ostream out(&full);
    EXPECT_FALSE(serializer::write_theme_to_stream(theme, out));

    // Writes to /dev/full fail for lack of space even though opening it succeeds, so the file
    // writer must notice a failure after the open.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_FALSE(serializer::write_theme_to_file(theme, "/dev/full"));
    }
}

TEST(ThemeFileSerializer, ThemesThatDoNotFitTheFieldsAreRefusedBeforeTheFileIsTouched)
{
    temp_dir dir;
    const std::string path = (dir.path / "theme.lvx").string();
    const lumivex_theme_v1 good = sample_theme(false);
    ASSERT_TRUE(serializer::write_theme_to_file(good, path));
    const auto size_before = std::filesystem::file_size(path);

    // 65536 characters do not fit the 16-bit name length; 65535 do, as the end of the test shows.
    lumivex_theme_v1 long_name(std::string(65536, 'x'), 1, 1);
    lumivex_theme_v1 too_many("many", 1, 2);
    const auto shared = test::random_table(6);
    // 65535 anchors plus the post-processing slot would need a record count of 65536, one past
    // what the 16-bit field holds.
    for (int k = 0; k < 65535; ++k) too_many.add_anchor_lut(shared, float(k % 360));
    lumivex_theme_v1 null_table("null", 1, 3);
    null_table.add_anchor_lut(nullptr, 10.0f);

    for (const lumivex_theme_v1* bad : {&long_name, &too_many, &null_table}) {
        EXPECT_FALSE(serializer::write_theme_to_file(*bad, path)) << bad->get_name().substr(0, 8);
        // The existing file keeps its size, so the refusal came before it was opened for writing.
        EXPECT_EQ(std::filesystem::file_size(path), size_before);
        std::ostringstream out;
        EXPECT_FALSE(serializer::write_theme_to_stream(*bad, out));
        // Nothing reaches the stream either.
        EXPECT_TRUE(out.str().empty());
    }
    lumivex_theme_v1 read;
    ASSERT_TRUE(serializer::read_theme_from_file(read, path));
    expect_same_theme(good, read);

    // The largest that fit still write.
    lumivex_theme_v1 max_name(std::string(65535, 'y'), 1, 4);
    std::ostringstream out;
    EXPECT_TRUE(serializer::write_theme_to_stream(max_name, out));
}

TEST(ThemeFileSerializer, HexHelpers)
{
    // Eight lowercase hex digits, zero-padded, between prefix and suffix; a null prefix or suffix
    // adds nothing.
    EXPECT_EQ(serializer::unsignedIntToHexWithPrefixAndSuffix(0x1a2b, "theme_", ".lvx"), "theme_00001a2b.lvx");
    EXPECT_EQ(serializer::unsignedIntToHexWithPrefixAndSuffix(1, nullptr, nullptr), "00000001");
    EXPECT_EQ(serializer::unsignedIntToHexWithPrefixAndSuffix(0xFFFFFFFFu, nullptr, ".lvx"), "ffffffff.lvx");
    struct Case {
        const char* text;
        std::uint32_t value;
    };
    // Parsing skips leading spaces, accepts either case and stops at the first character that is
    // not hex (".lvx"); text with no hex digits, or empty text, yields 0.
    for (const Case c : {Case{"1a2B", 0x1a2b}, Case{"xyz", 0}, Case{"  ff", 0xff}, Case{"00001a2b.lvx", 0x1a2b},
                         Case{"", 0}, Case{"DEADBEEF", 0xdeadbeef}}) {
        EXPECT_EQ(serializer::hexToUnsignedInt(c.text), c.value) << c.text;
    }
}
