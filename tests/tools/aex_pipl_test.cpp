/*
 * Checks the Lumivex resource made by make_aex_pipl, and the pipl_writer underneath it, against a
 * layout built independently by expected_lumivex_pipl. One test compares the generated bytes with
 * that layout and checks its total size. Another compares the file the build wrote. A third finds
 * the version property's data at a computed offset. The last checks the writer's padding and the
 * inputs it refuses.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/aex_pipl/lumivex_pipl.h"
#include "tools/aex_pipl/pipl_writer.h"

using namespace zt1;

namespace {

using bytes = std::vector<std::uint8_t>;

// Each int is narrowed to uint8_t, so callers pass values from 0 to 255.
void append(bytes& out, std::initializer_list<int> b)
{
    for (int v : b) out.push_back(std::uint8_t(v));
}
// Copies the characters only, with no terminating zero.
void append(bytes& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

// The resource written out by hand: header, then per property "MIB8", the
// key reversed, id 0, length, data padded to four bytes.
bytes expected_lumivex_pipl()
{
    bytes b;
    // A 10-byte header, with the property count of 12 at offset 6. This matches the twelve
    // property() calls below.
    append(b, {1, 0, 0, 0, 0, 0, 12, 0, 0, 0});
    // Each property has a 16-byte header: the tag, the 4-byte key, a zero id and a length whose
    // single low byte is set. Data is appended exactly as passed, so callers give it already
    // padded.
    auto property = [&](const char* reversed_key, int length, const bytes& data) {
        append(b, "MIB8");
        append(b, reversed_key);
        append(b, {0, 0, 0, 0, length, 0, 0, 0});
        b.insert(b.end(), data.begin(), data.end());
    };
    auto text = [](const std::string& s) { return bytes(s.begin(), s.end()); };
    property("dnik", 4, text("TKFe"));
    property("eman", 8, text("\x07Lumivex"));
    property("gtac", 8, text("\x07Zentaro"));
    // Fourteen characters plus two zeros. The length constructor keeps the embedded zeros.
    property("4668", 16, text(std::string("EntryPointFunc\0\0", 16)));
    property("RVPe", 4, {2, 0, 0, 0});
    property("RVSe", 4, {13, 0, 25, 0});
    property("REVe", 4, {0x00, 0x80, 0x08, 0x00});
    // The stated length of 2 excludes the two padding bytes that follow it.
    property("FNIe", 2, {0, 0, 0, 0});
    property("OLGe", 4, {0x30, 0x84, 0x00, 0x06});
    property("2LGe", 4, {0x40, 0x80, 0x00, 0x18});
    property("ANMe", 8, text("\x07Lumivex"));
    property("LFea", 4, {0, 0, 0, 0});
    return b;
}

}  // namespace

TEST(AexPipl, LumivexPropertiesByteForByte)
{
    const bytes expected = expected_lumivex_pipl();
    // 10 header bytes plus twelve 16-byte property headers plus 72 bytes of padded data, for a
    // total of 274.
    EXPECT_EQ(expected.size(), 10u + 12 * 16 + 4 + 8 + 8 + 16 + 4 + 4 + 4 + 4 + 4 + 4 + 8 + 4);
    EXPECT_EQ(make_aex_pipl(lumivex_pipl_description(1, 1, 0, 0)), expected);
}

TEST(AexPipl, TheBuildWroteTheSameBytes)
{
    std::ifstream in(LUMIVEX_AEX_PIPL_FILE, std::ios::binary);
    // ASSERT stops the test if the file cannot be opened, naming the path.
    ASSERT_TRUE(in) << LUMIVEX_AEX_PIPL_FILE;
    const bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(file, expected_lumivex_pipl());
}

TEST(AexPipl, TheVersionPropertyFollowsTheProductVersion)
{
    const bytes b = make_aex_pipl(lumivex_pipl_description(2, 3, 4, 5));
    // 'eVER' is the seventh property: header 10 + six properties.
    const std::size_t at = 10 + (16 + 4) + (16 + 8) + (16 + 8) + (16 + 16) + (16 + 4) + (16 + 4) + 16;
    ASSERT_GT(b.size(), at + 4);
    // The key sits 12 bytes before the data, after the 4-byte tag.
    EXPECT_EQ(std::string(b.begin() + long(at) - 12, b.begin() + long(at) - 8), "REVe");
    EXPECT_EQ(bytes(b.begin() + long(at), b.begin() + long(at) + 4), (bytes{0x05, 0xA0, 0x11, 0x00}));
}

TEST(PiplWriter, PadsDataAndRefusesWhatDoesNotFit)
{
    pipl_writer w;
    w.add("abcd", {1, 2, 3, 4, 5});
    // One property: count 1, key reversed, length 5, then the five data bytes padded with three
    // zeros to eight.
    EXPECT_EQ(w.bytes(), (bytes{1,   0, 0, 0, 0, 0, 1, 0, 0, 0, 'M', 'I', 'B', '8', 'd', 'c', 'b',
                                'a', 0, 0, 0, 0, 5, 0, 0, 0, 1, 2,   3,   4,   5,   0,   0,   0}));
    // A key longer than four characters throws.
    EXPECT_THROW(w.add("toolong", {}), std::invalid_argument);
    // 256 characters do not fit the single length byte, whose maximum is 255.
    EXPECT_THROW(w.add_pascal_string("name", std::string(256, 'x')), std::invalid_argument);
    // Sixteen characters in a 16-byte field throw.
    EXPECT_THROW(w.add_c_string("8664", "0123456789abcdef", 16), std::invalid_argument);
}
