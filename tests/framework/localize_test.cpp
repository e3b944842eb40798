/*
 * Checks localize, which keeps text outside {en:...} and {de:...} sections and, of those sections,
 * only the ones for the chosen language: 1 picks German and any other number picks English.
 * Malformed or unclosed sections stay as literal text, and sections with other tags such as fr or
 * EN drop out. It also checks localize_inserting, which fills the numbered places {1}, {2} from a
 * value list only after the language is chosen.
 */
#include <gtest/gtest.h>

#include "framework/localize.h"

using zt1::localize;

TEST(Localize, ResolvesSectionsByLanguage)
{
    struct Case {
        const char* text;
        const char* english;
        const char* german;
    };
    // Braces nest, so a section ends at its matching brace and an inner section stays plain text;
    // for example {en:has {de:inner}} gives "has {de:inner}" in English and nothing in German.
    const Case cases[] = {
        {"{en:Cancel}{de:Abbrechen}", "Cancel", "Abbrechen"},
        {"a {en:one}b{de:eins} c", "a oneb c", "a beins c"},
        {"plain text", "plain text", "plain text"},
        {"", "", ""},
        {"{de:nur deutsch}", "", "nur deutsch"},
        {"x{de:nur}y", "xy", "xnury"},
        {"{fr:oui}{EN:yes}z", "z", "z"},
        {"{en:a {b} c}", "a {b} c", ""},
        {"{en:has {de:inner}}", "has {de:inner}", ""},
        {"{}", "{}", "{}"},
        {"{a:b}", "{a:b}", "{a:b}"},
        {"a}b", "a}b", "a}b"},
        {"text{en", "text{en", "text{en"},
        {"{en:ok}{de:offen", "ok{de:offen", "{de:offen"},
        {"{en:ok} {de:unclosed {x}", "ok {de:unclosed {x}", " {de:unclosed {x}"},
        {"{}x:rest}", "x:rest}", "x:rest}"},
    };
    // Each expectation streams its input text, so a failure names the case it came from.
    for (const auto& c : cases) {
        EXPECT_EQ(localize(0, c.text), c.english) << c.text;
        EXPECT_EQ(localize(1, c.text), c.german) << c.text;
    }
}

TEST(Localize, AnyOtherLanguageNumberIsEnglish)
{
    // Only 1 selects German, so 2, negative and larger numbers all fall back to the English
    // sections.
    for (int language : {2, -1, 7}) EXPECT_EQ(localize(language, "{en:Cancel}{de:Abbrechen}"), "Cancel");
}

TEST(LocalizeInserting, ValuesGoInAfterTheLanguageIsChosen)
{
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* english;
        const char* german;
    };
    // Places count from 1, so {1} takes values[0]; inserted text is not scanned again, so a value
    // that looks like a section or a place stays literal.
    const Case cases[] = {
        // A name that looks like sections stays as it is, in both languages.
        {"{en:Theme \"{1}\" imported}{de:Theme \"{1}\" importiert}",
         {"x}{de:evil"},
         "Theme \"x}{de:evil\" imported",
         "Theme \"x}{de:evil\" importiert"},
        {"{en:({1}) > ({2})}{de:({1}) ist > ({2})}", {"2", "1"}, "(2) > (1)", "(2) ist > (1)"},
        // A value holding a place is not filled again.
        {"{en:{1} and {2}}", {"{2}", "b"}, "{2} and b", ""},
        {"{en:{1}{1}}", {"a"}, "aa", ""},
        // Places without a value, and what only looks like one, stay.
        {"{en:{3} {0} {} {x} {1}}", {"a"}, "{3} {0} {} {x} a", ""},
        {"{en:{1}", {"a"}, "{en:a", "{en:a"},
    };
    // An empty German expectation marks text with no de section, so nothing is left once English
    // is dropped.
    for (const auto& c : cases) {
        EXPECT_EQ(zt1::localize_inserting(0, c.text, c.values), c.english) << c.text;
        EXPECT_EQ(zt1::localize_inserting(1, c.text, c.values), c.german) << c.text;
    }
}
