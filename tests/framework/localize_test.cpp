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
    for (const auto& c : cases) {
        EXPECT_EQ(localize(0, c.text), c.english) << c.text;
        EXPECT_EQ(localize(1, c.text), c.german) << c.text;
    }
}

TEST(Localize, AnyOtherLanguageNumberIsEnglish)
{
    for (int language : {2, -1, 7}) EXPECT_EQ(localize(language, "{en:Cancel}{de:Abbrechen}"), "Cancel");
}
