/*
 * Checks the text helpers: ASCII-only case folding and trimming, splitting on one delimiter with
 * an optional limit, UTF-8 to wide conversion with replacement characters, and UTF-16 length
 * counting. Most tests are tables, and each row goes through one helper on its own and is compared
 * with the expected result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/string_utils.h"

using namespace zt1;

TEST(StringUtils, ToLowerFoldsAsciiAndKeepsUtf8Bytes)
{
    EXPECT_EQ(to_lower("LUT.CuBe"), "lut.cube");
    EXPECT_EQ(to_lower(""), "");
    // Bytes of UTF-8 names are negative chars; they pass through unchanged.
    EXPECT_EQ(to_lower("\xC3\x84RGER.3DL"), "\xC3\x84rger.3dl");
    // The string is built as a std::string so that the bytes 0xFF and 0x80 stay in one literal;
    // they come back unchanged while the ASCII letters around them fold.
    EXPECT_EQ(to_lower(std::string("A\xFF\x80Z")), std::string("a\xFF\x80z"));
    EXPECT_EQ(to_lower(std::wstring(L"File.CUBE")), L"file.cube");
}

TEST(StringUtils, TrimRemovesOnlyAsciiWhiteSpace)
{
    struct Case {
        std::wstring text, left, right, both;
    };
    // Each row gives the input followed by the expected results of trim_left, trim_right and trim.
    // The rows with non-ASCII space characters show that those characters are kept even when they
    // sit at an edge. Only ASCII blanks are removed: space, tab, CR, LF, VT and FF.
    const Case cases[] = {
        {L"", L"", L"", L""},
        {L" \t\r\n\v\f", L"", L"", L""},
        {L"  a b  ", L"a b  ", L"  a b", L"a b"},
        {L"\tLUT_3D_SIZE 17\r\n", L"LUT_3D_SIZE 17\r\n", L"\tLUT_3D_SIZE 17", L"LUT_3D_SIZE 17"},
        {L"\x3000x\x3000", L"\x3000x\x3000", L"\x3000x\x3000", L"\x3000x\x3000"},
        {L" \x3000 ", L"\x3000 ", L" \x3000", L"\x3000"},
        {L"\xA0x\x85", L"\xA0x\x85", L"\xA0x\x85", L"\xA0x\x85"},  // no-break space, next line
        {L"\x120 x", L"\x120 x", L"\x120 x", L"\x120 x"},          // low byte is a space, the character is not
    };
    for (const auto& c : cases) {
        // Each of the three helpers works in place, so each one gets its own copy of the same
        // input.
        std::wstring left = c.text, right = c.text, both = c.text;
        trim_left(left);
        trim_right(right);
        trim(both);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(both, c.both);
    }
}

TEST(StringUtils, SplitTable)
{
    struct Case {
        std::wstring text;
        unsigned max_splits;
        std::vector<std::wstring> pieces;
    };
    // A max_splits of 0 means no limit. One trailing delimiter adds no empty last piece: "a  "
    // gives {"a", ""} and " " gives {""}. A leading delimiter still gives an empty first piece.
    // Once the limit is reached, the rest stays whole with its spaces, and a limit above the
    // number of delimiters does no harm.
    const Case cases[] = {
        {L"", 0, {L""}},
        {L"0.1 0.2 0.3", 0, {L"0.1", L"0.2", L"0.3"}},
        {L"1  2", 0, {L"1", L"", L"2"}},
        {L"0.1 0.2 0.3 ", 0, {L"0.1", L"0.2", L"0.3"}},
        {L" ", 0, {L""}},
        {L" a", 0, {L"", L"a"}},
        {L"a  ", 0, {L"a", L""}},
        {L"TITLE a b c", 1, {L"TITLE", L"a b c"}},
        {L"a b c d", 2, {L"a", L"b", L"c d"}},
        {L"a b", 5, {L"a", L"b"}},
        {L"a ", 1, {L"a"}},
        {L"no_delimiter", 0, {L"no_delimiter"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split(c.text, L' ', c.max_splits), c.pieces) << c.text << " / " << c.max_splits;
    EXPECT_EQ(split(L"a,b,,c", L',', 0), (std::vector<std::wstring>{L"a", L"b", L"", L"c"}));
}

TEST(StringUtils, Utf8ToWideTable)
{
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::wstring wide;
    };
    // NULs are kept inside the text, but trailing NULs are dropped. A stray or impossible byte
    // becomes one U+FFFD each. A valid prefix that is cut short becomes a single U+FFFD, and the
    // next complete character is still decoded after it.
    const Case cases[] = {
        {"", L""},
        {"plain", L"plain"},
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xA8", L"\xE4\x20AC\x1F3A8"},  // a-umlaut, euro, a four-byte character
        {"end\0"s, L"end"},
        {"a\0\0"s, L"a"},
        {"a\0b"s, L"a\0b"s},
        {"\0"s, L""},
        {"x\xFFy", L"x\xFFFDy"},
        {"\x80", L"\xFFFD"},
        {"\xC0\xAF", L"\xFFFD\xFFFD"},  // overlong: two lone bytes
        {"\xE2\x82", L"\xFFFD"},        // truncated at the end: one
        {"\xE2\x82x", L"\xFFFDx"},
        {"\xF0\x9F\x8E", L"\xFFFD"},
        {"\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},            // a surrogate is never valid
        {"\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"},  // above U+10FFFF
        {"\xE0\x9F\x80", L"\xFFFD\xFFFD\xFFFD"},            // overlong three-byte form
        {"\xF5\x80", L"\xFFFD\xFFFD"},
        {"\xE1\x80\xE2\x82\xAC", L"\xFFFD\x20AC"},
        {"\xF1\x80\x80\xC3\xA4", L"\xFFFD\xE4"},
        {"\xEF\xBF\xBF", L"\xFFFF"},
        {"\xF4\x8F\xBF\xBF", L"\x10FFFF"},
    };
    for (const auto& c : cases) {
        std::string hex;
        // The bytes are printed as decimal numbers in a failure message, because raw invalid UTF-8
        // would not print readably.
        for (unsigned char b : c.text) hex += std::to_string(b) + " ";
        EXPECT_EQ(utf8_to_wide(c.text), c.wide) << hex;
    }
}

TEST(StringUtils, Utf16LengthCountsSurrogatePairsTwice)
{
    using namespace std::string_literals;
    struct Case {
        std::string utf8;
        std::size_t units;
    };
    // A character that needs four UTF-8 bytes counts as two units, and each replacement character
    // counts as one. A trailing NUL counts as a unit here, although utf8_to_wide drops it.
    const Case cases[] = {
        {"", 0},
        {"C:\\Themes", 9},
        {"\xC3\xA4\xE2\x82\xAC", 2},
        {"\xF0\x9F\x8E\xA8x", 3},
        {"\xFF\xE2\x82", 2},  // each replacement character is one unit
        {"a\0"s, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(utf16_length(c.utf8), c.units) << c.utf8;
    // The wide overload counts the same way: the code point above U+FFFF is a surrogate pair, so
    // the two characters give 3.
    EXPECT_EQ(utf16_length(std::wstring(L"\x1F3A8\xE4")), 3u);
    EXPECT_EQ(utf16_length(utf8_to_wide("\xF0\x9F\x8E\xA8\xF0\x9F\x8E\xA8")), 4u);
    EXPECT_EQ(utf16_length(std::wstring_view(L"")), 0u);
}
