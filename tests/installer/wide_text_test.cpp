/*
 * Checks to_stream_text, which turns UTF-16 into wide stream text with one character per code
 * point. Surrogate pairs are joined, characters up to U+10FFFF pass through, and each surrogate
 * that is not part of a valid pair becomes U+FFFD.
 */
#include <gtest/gtest.h>

#include "installer/wide_text.h"

namespace zt1::plugdrop {
namespace {

TEST(WideText, Utf16BecomesOneStreamCharacterPerCodePoint)
{
    struct Case {
        std::u16string text;
        std::wstring stream;
    };
    const Case cases[] = {
        {u"", L""},
        {u"Plug-ins", L"Plug-ins"},
        {u"Pl\u00fcg \u65e5\uffff", L"Pl\u00fcg \u65e5\uffff"},
        {u"a\U0001F3A8b", L"a\U0001F3A8b"},
        {u"\U0010FFFF", L"\U0010FFFF"},
        // Lone or reversed surrogates cannot be printed as they are.
        {std::u16string{u'a', char16_t(0xD83C)}, L"a\xFFFD"},
        {std::u16string{char16_t(0xDFA8), char16_t(0xD83C), u'b'},
         L"\xFFFD\xFFFD"
         L"b"},
    };
    for (const auto& c : cases) EXPECT_EQ(to_stream_text(c.text), c.stream);
}

}  // namespace
}  // namespace zt1::plugdrop
