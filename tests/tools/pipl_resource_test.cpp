/*
 * Builds the resource with zt1::make_pipl_resource and checks it two ways. The first test holds it
 * against a layout spelled out by hand, byte by byte. The second searches it for the enable rule
 * text and for the absence of any depth clause. The builder takes no arguments, so both tests see
 * the same bytes and need no setup.
 */
#include "tools/ps_resources/pipl_resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns a string literal into a std::string of exactly its written bytes, embedded NULs included.
// The length comes from the array size rather than from the first NUL. The layout below is split
// into many adjacent literals, which the language joins into one array, so a hex escape ends where
// its literal ends instead of swallowing the characters after it.
template <std::size_t N>
std::string bytes(const char (&literal)[N])
{
    // N counts the terminator the compiler adds, so N - 1 drops only that. Example: "ab\x00" has N
    // = 4 and gives a 3-byte string that ends in a written NUL.
    return std::string(literal, N - 1);
}

// Copies the resource's bytes into a std::string so that the tests can compare it with the layout
// and search it with find.
std::string as_string(const std::vector<std::uint8_t>& data) { return std::string(data.begin(), data.end()); }

// Written out by hand: numbers little-endian, four-character codes reversed.
const std::string expected_pipl = bytes(
                                      "\x01\x00"
                                      "\x00\x00\x00\x00"
                                      "\x0c\x00\x00\x00") +
                                  bytes(
                                      "MIB8"
                                      "dnik"
                                      "\x00\x00\x00\x00"
                                      "\x04\x00\x00\x00"
                                      "MFB8") +
                                  bytes(
                                      "MIB8"
                                      "eman"
                                      "\x00\x00\x00\x00"
                                      "\x0c\x00\x00\x00"
                                      "\x0a"
                                      "Lumivex..."
                                      "\x00") +
                                  bytes(
                                      "MIB8"
                                      "gtac"
                                      "\x00\x00\x00\x00"
                                      "\x08\x00\x00\x00"
                                      "\x07"
                                      "Zentaro") +
                                  bytes(
                                      "MIB8"
                                      "srev"
                                      "\x00\x00\x00\x00"
                                      "\x04\x00\x00\x00"
                                      "\x00\x00\x04\x00") +
                                  bytes(
                                      "MIB8"
                                      "tpmc"
                                      "\x00\x00\x00\x00"
                                      "\x0c\x00\x00\x00"
                                      "\x02\x00\x16\x00"
                                      "Lumivex\x00") +
                                  bytes(
                                      "MIB8"
                                      "4668"
                                      "\x00\x00\x00\x00"
                                      "\x0c\x00\x00\x00"
                                      "PluginMain\x00"
                                      "\x00") +
                                  bytes(
                                      "MIB8"
                                      "mtsh"
                                      "\x00\x00\x00\x00"
                                      "\x34\x00\x00\x00"
                                      "\x00\x00\x00\x00"
                                      "sptz"
                                      "sptz"
                                      "\x80\x3e"
                                      "2541D6C5-F4C3-4B31-BD2B-F2C596C8D2D5\x00"
                                      "\x00") +
                                  bytes(
                                      "MIB8"
                                      "edom"
                                      "\x00\x00\x00\x00"
                                      "\x04\x00\x00\x00"
                                      "\x10\x00\x00\x00") +
                                  bytes(
                                      "MIB8"
                                      "lbne"
                                      "\x00\x00\x00\x00"
                                      "\x2c\x00\x00\x00"
                                      "in (PSHOP_ImageMode, RGBMode, RGB48Mode)"
                                      "\x00"
                                      "\x00\x00\x00") +
                                  bytes(
                                      "MIB8"
                                      "yllf"
                                      "\x00\x00\x00\x00"
                                      "\x04\x00\x00\x00"
                                      "\x80\x00\x00\x00") +
                                  bytes(
                                      "MIB8"
                                      "csnw"
                                      "\x00\x00\x00\x00"
                                      "\x04\x00\x00\x00"
                                      "\x01\x00\x00\x00") +
                                  bytes(
                                      "MIB8"
                                      "icif"
                                      "\x00\x00\x00\x00"
                                      "\x1c\x00\x00\x00"
                                      "\x04\x04\x07\x00"
                                      "\x04\x04\x0f\x00"
                                      "\x04\x04\x0f\x00"
                                      "\x04\x04\x07\x00"
                                      "\x04\x04\x0f\x00"
                                      "\x04\x04\x07\x00"
                                      "\x04\x04\x0f\x00");

// Compares every byte, reporting the index of the first difference, which is easier to trace in a
// layout this long than one failed equality of two strings.
TEST(PiplResource, MatchesTheLayoutByteForByte)
{
    const std::string actual = as_string(zt1::make_pipl_resource());
    // Checked first and fatally, so the loop below never indexes past the end of the expected
    // layout when the sizes differ.
    ASSERT_EQ(actual.size(), expected_pipl.size());
    // ASSERT stops at the first differing byte, since everything after a shifted byte would differ
    // too and only flood the output.
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(actual[i]), static_cast<unsigned char>(expected_pipl[i]))
            << "at byte " << i;
}

// Looks for the rule as a whole, with its closing NUL, so a longer rule that merely starts with
// the same text does not pass.
TEST(PiplResource, EnableRuleAdmitsOnlyTheRgbModes)
{
    // A depth clause would let 16-bit Lab, CMYK or grey documents in.
    const std::string actual = as_string(zt1::make_pipl_resource());
    // bytes() keeps the trailing NUL in the needle; passing the literal straight to find would
    // stop at that NUL and leave it out of the search.
    EXPECT_NE(actual.find(bytes("in (PSHOP_ImageMode, RGBMode, RGB48Mode)\x00")), std::string::npos);
    EXPECT_EQ(actual.find("PSHOP_ImageDepth"), std::string::npos);
}

}  // namespace
