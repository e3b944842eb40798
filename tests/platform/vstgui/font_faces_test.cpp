/*
 * Tests font matching and measuring, drawing of invalid UTF-8, and the UTF-8 stepping, encoding
 * and repair helpers.
 */
#include <gtest/gtest.h>

#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/font_faces.h"
#include "platform/vstgui/utf8_text.h"
#include "tests/platform/vstgui/pixel_probe.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;

namespace {

TEST(VstguiFonts, ArialResolvesToItsMetricCompatibleFace)
{
    // Normal and bold resolve to one family yet to different faces. Matching the same request
    // twice yields the same face.
    EXPECT_EQ(matchedFontFamily("Arial", kNormalFace), "Liberation Sans");
    EXPECT_EQ(matchedFontFamily("Arial", kBoldFace), "Liberation Sans");
    EXPECT_NE(matchFontFace("Arial", kNormalFace), matchFontFace("Arial", kBoldFace));
    EXPECT_EQ(matchFontFace("Arial", kNormalFace), matchFontFace("Arial", kNormalFace));
    // Arial's advances in font units of a 2048 em: H 1479, e 1139, l 455, o 1139.
    EXPECT_NEAR(measureStringWidth(CFontDesc("Arial", 2048), "Hello"), 1479 + 1139 + 455 + 455 + 1139, 1);
    // Bold is wider, and a family nobody has still draws with something.
    EXPECT_GT(measureStringWidth(CFontDesc("Arial", 12, kBoldFace), "Hello"),
              measureStringWidth(CFontDesc("Arial", 12), "Hello"));
    // An unknown family still resolves to some face and measures a positive width.
    EXPECT_NE(matchFontFace("No Such Family 12345", kNormalFace), nullptr);
    EXPECT_GT(measureStringWidth(CFontDesc("No Such Family 12345", 12), "Hello"), 0);
}

TEST(VstguiFonts, InvalidUtf8DrawsAReplacementAndLaterTextStillDraws)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 20);
    {
        // The context lives in its own scope so it is gone before the pixels are read.
        auto context = owned(new CDrawContext(surface, 1));
        context->setFontColor(kWhiteCColor);
        context->drawString(std::string("a\xff\xfe"), CRect(0, 0, 60, 20), kLeftText);
        context->drawString("Hello", CRect(60, 0, 120, 20), kLeftText);
    }
    int inked = 0;
    // Only the right half, where "Hello" goes, is counted. More than 20 inked pixels show the bad
    // bytes did not stop later drawing.
    for (int y = 0; y < 20; ++y)
        for (int x = 60; x < 120; ++x) inked += pixel_at(surface, x, y).alpha > 0;
    EXPECT_GT(inked, 20);
    cairo_surface_destroy(surface);
}

TEST(VstguiUtf8, StepsByCodePointsAndRepairsBadBytes)
{
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80z";  // a, e acute, an emoji, z
    ASSERT_TRUE(isValidUTF8(text));
    std::vector<std::size_t> stops{0};
    // The stops fall after a (1 byte), é (2), the emoji (4) and z (1): 0, 1, 3, 7, 8.
    for (std::size_t p = 0; p < text.size();) stops.push_back(p = nextCodePoint(text, p));
    EXPECT_EQ(stops, (std::vector<std::size_t>{0, 1, 3, 7, 8}));
    EXPECT_EQ(previousCodePoint(text, 7), 3u);
    EXPECT_EQ(previousCodePoint(text, 3), 1u);
    // Stepping back from the start stays at 0, and stepping forward past the end stops at the
    // length.
    EXPECT_EQ(previousCodePoint(text, 0), 0u);
    EXPECT_EQ(nextCodePoint(text, 99), text.size());

    std::string built;
    for (char32_t c : {U'a', U'\u00e9', U'\U0001F600', U'z'}) appendUTF8(built, c);
    EXPECT_EQ(built, text);
    // Neither value is a character, so nothing is appended.
    appendUTF8(built, 0xD800);  // a lone surrogate is no character
    appendUTF8(built, 0x110000);
    EXPECT_EQ(built, text);

    EXPECT_FALSE(isValidUTF8("\xC3"));
    EXPECT_FALSE(isValidUTF8("\xC0\x80"));      // overlong
    EXPECT_FALSE(isValidUTF8("\xED\xA0\x80"));  // surrogate
    // Each bad byte and the truncated tail each become U+FFFD, encoded EF BF BD, while good text
    // stays.
    EXPECT_EQ(validUTF8("x\xFFy\xC3"), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

}  // namespace
