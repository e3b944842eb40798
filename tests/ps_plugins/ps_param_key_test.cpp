/*
 * Checks the rule that turns a parameter's object id into its four-character key: fixed keys for
 * the effect's names, the same keys inside the AETE resource, and the enumeration codes together
 * with their reverse.
 */
#include "ps_plugins/ps_param_key.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pssdk/ps_basic_types.h"
#include "tools/ps_resources/aete_resource.h"

namespace zt1 {
namespace {

TEST(PsParamKey, KeysOfTheEffectsParameters)
{
    const std::pair<const char*, const char*> keys[] = {{"Global Bypass", "MHON"}, {"Angle", "E3VH"},
                                                        {"Strength", "19O0"},      {"Hue", "76S6"},
                                                        {"Chroma", "N137"},        {"Luminance", "8JER"}};
    for (const auto& [name, key] : keys) {
        EXPECT_EQ(ps_param_key_text(object_id(name)), key) << name;
        // The literal is cast to a reference to a five-char array so it reaches ps_four_char as a
        // string literal would.
        EXPECT_EQ(ps_param_key(object_id(name)), ps_four_char(*reinterpret_cast<const char(*)[5]>(key))) << name;
    }
}

// The AETE lists its keys literally: they must be the ones the adapter records.
TEST(PsParamKey, AeteKeysAgreeWithTheKeyRule)
{
    const std::vector<std::uint8_t> aete = make_aete_resource();
    const std::string bytes(aete.begin(), aete.end());
    for (const char* name : {"Angle", "Strength", "Hue", "Chroma", "Luminance"}) {
        // A Pascal string is one length byte and then the name, so "Hue" is the byte 3 followed by
        // Hue.
        const std::string pascal = std::string(1, static_cast<char>(std::string(name).size())) + name;
        const std::size_t at = bytes.find(pascal);
        ASSERT_NE(at, std::string::npos) << name;
        // Codes are stored byte-reversed.
        std::string key = bytes.substr(at + pascal.size(), 4);
        std::reverse(key.begin(), key.end());
        EXPECT_EQ(key, ps_param_key_text(object_id(name))) << name;
    }
}

TEST(PsParamKey, EnumerationCodes)
{
    EXPECT_EQ(ps_enum_code(0), ps_four_char("PRV0"));
    EXPECT_EQ(ps_enum_code(7), ps_four_char("PRV7"));
    // Offsets past 9 go on with upper-case letters, 10 giving A and 14 giving E.
    EXPECT_EQ(ps_enum_code(10), ps_four_char("PRVA"));
    EXPECT_EQ(ps_enum_code(14), ps_four_char("PRVE"));
    for (std::int32_t i = 0; i < 15; ++i) EXPECT_EQ(ps_enum_offset(ps_enum_code(i)), i);
    // Only offsets 0 to 14 decode; F and lower-case letters give -1.
    EXPECT_EQ(ps_enum_offset(ps_four_char("PRVF")), -1);
    EXPECT_EQ(ps_enum_offset(ps_four_char("PRVa")), -1);
}

}  // namespace
}  // namespace zt1
