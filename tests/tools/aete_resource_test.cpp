/*
 * Checks that zt1::make_aete_resource produces exactly the bytes in expected_aete, which is
 * written out by hand in the layout the comment above it describes. The expected value is built by
 * joining several bytes() pieces, which keeps the zero bytes inside them. The test first compares
 * lengths. It then walks both sequences together and stops at the first differing byte, reporting
 * its offset.
 */
#include "tools/ps_resources/aete_resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// N counts the terminating NUL that every string literal carries, so N - 1 is the number of bytes
// actually written. For example, "\x01\x00" has N = 3 and yields two bytes.
template <std::size_t N>
std::string bytes(const char (&literal)[N])
{
    // The pointer-and-length constructor keeps embedded zero bytes. Constructing from the pointer
    // alone would stop at the first "\x00", truncating pieces such as the header.
    return std::string(literal, N - 1);
}

// Written out by hand: numbers little-endian, codes reversed, strings
// length-prefixed and not padded.
const std::string expected_aete = bytes(
                                      "\x01\x00"
                                      "\x01"
                                      "\x00"
                                      "\x00\x00"
                                      "\x00\x00"
                                      "\x01\x00") +
                                  bytes(
                                      "\x07"
                                      "Zentaro"
                                      "\x10"
                                      "Zentaro plug-ins"
                                      "sptz"
                                      "\x01\x00"
                                      "\x01\x00"
                                      "\x01\x00") +
                                  bytes(
                                      "\x07"
                                      "Lumivex"
                                      "\x1a"
                                      "Lumivex Plugin - Photoshop"
                                      "sptz"
                                      "sptz") +
                                  bytes(
                                      "llun"
                                      "\x00"
                                      "\x00\x00") +
                                  bytes(
                                      "RmI#"
                                      "\x00"
                                      "\x00\xb0") +
                                  bytes("\x05\x00") +
                                  bytes(
                                      "\x05"
                                      "Angle"
                                      "HV3E"
                                      "buod"
                                      "\x00"
                                      "\x00\x00") +
                                  bytes(
                                      "\x08"
                                      "Strength"
                                      "0O91"
                                      "buod"
                                      "\x00"
                                      "\x00\x00") +
                                  bytes(
                                      "\x03"
                                      "Hue"
                                      "6S67"
                                      "buod"
                                      "\x00"
                                      "\x00\x00") +
                                  bytes(
                                      "\x06"
                                      "Chroma"
                                      "731N"
                                      "buod"
                                      "\x00"
                                      "\x00\x00") +
                                  bytes(
                                      "\x09"
                                      "Luminance"
                                      "REJ8"
                                      "buod"
                                      "\x00"
                                      "\x00\x00") +
                                  bytes(
                                      "\x00\x00"
                                      "\x00\x00"
                                      "\x00\x00");

TEST(AeteResource, MatchesTheLayoutByteForByte)
{
    // The vector is copied into a std::string so it can be compared with expected_aete by size and
    // by index.
    const std::vector<std::uint8_t> data = zt1::make_aete_resource();
    const std::string actual(data.begin(), data.end());
    // Checking the size as an ASSERT, not an EXPECT, ends the test on a length mismatch. This
    // keeps the loop below from indexing past the end of the shorter string.
    ASSERT_EQ(actual.size(), expected_aete.size());
    // Both sides are cast to unsigned char so bytes such as "\xb0" compare and print as the same
    // type. ASSERT ends the test at the first difference, with the offset streamed into the
    // message.
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(actual[i]), static_cast<unsigned char>(expected_aete[i]))
            << "at byte " << i;
}

}  // namespace
