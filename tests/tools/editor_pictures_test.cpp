// The editor's pictures as the build draws them: each has the size the
// editor's layout needs, and its states differ where the user must see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tests/tools/editor_picture_files.h"
#include "tools/image_io/png_file.h"

namespace {

using namespace zt1::picture_testing;
using zt1::tools::load_png;
using zt1::tools::rgba_image;

std::uint32_t big_endian(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

struct cell {
    int x, y, width, height;
};

float luminance(const float* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; }

// The brightest glyph pixel of a cell, weighed by its cover.
float brightest(const rgba_image& image, cell c)
{
    float best = 0;
    for (int y = c.y; y < c.y + c.height; ++y)
        for (int x = c.x; x < c.x + c.width; ++x) best = std::max(best, luminance(image.at(x, y)) * image.at(x, y)[3]);
    return best;
}

float mean_luminance(const rgba_image& image, cell c)
{
    double sum = 0;
    for (int y = c.y; y < c.y + c.height; ++y)
        for (int x = c.x; x < c.x + c.width; ++x) sum += luminance(image.at(x, y));
    return static_cast<float>(sum / (c.width * c.height));
}

// Mean colour of the pixels the glyph covers well.
struct tint {
    double r = 0, g = 0, b = 0;
};
tint glyph_tint(const rgba_image& image, cell c)
{
    tint t;
    int n = 0;
    for (int y = c.y; y < c.y + c.height; ++y)
        for (int x = c.x; x < c.x + c.width; ++x)
            if (const float* p = image.at(x, y); p[3] > 0.9f) {
                t.r += p[0], t.g += p[1], t.b += p[2];
                ++n;
            }
    if (n) t.r /= n, t.g /= n, t.b /= n;
    return t;
}

// Cell a of one picture and cell b of another (or the same) hold the same
// pixels, or only the same cover.
bool same(const rgba_image& first, cell a, const rgba_image& second, cell b, bool cover_only = false)
{
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const float* p = first.at(a.x + x, a.y + y);
            const float* q = second.at(b.x + x, b.y + y);
            if (cover_only ? p[3] != q[3] : !std::equal(p, p + 4, q)) return false;
        }
    return true;
}

TEST(EditorPictures, EachHasTheSizeTheEditorLaysItOutWith)
{
    for (const expected_picture& e : editor_pictures) {
        SCOPED_TRACE(e.name);
        const std::vector<std::uint8_t> png = read_bytes(built_picture(e.name));
        ASSERT_GE(png.size(), 24u);
        EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
        EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
        const std::uint32_t width = big_endian(png, 16), height = big_endian(png, 20);
        EXPECT_EQ(height, std::uint32_t(e.height));
        if (e.width) {
            EXPECT_EQ(width, std::uint32_t(e.width));
        } else {
            // The logo: whole points, ending left of x = 447 when placed at x = 20.
            EXPECT_EQ(width % 2, 0u);
            EXPECT_LT(20 + width / 2.0, 447.0);
            EXPECT_GT(width, height);
        }
    }
}

TEST(EditorPictures, IconCellsShowHoverBrighterAndOnInTheAccentWithOneShape)
{
    const char* icons[] = {"icon_load.png",  "help.png",         "save.png",         "delete.png",
                           "lut_export.png", "close.png",        "reset.png",        "bypass.png",
                           "step_back.png",  "step_forward.png", "step_back@2x.png", "step_forward@2x.png"};
    for (const char* name : icons) {
        SCOPED_TRACE(name);
        const rgba_image sheet = load_png(built_picture(name));
        const int w = sheet.width / 2, h = sheet.height / 2;
        const cell off{0, 0, w, h}, off_hover{w, 0, w, h}, on{0, h, w, h}, on_hover{w, h, w, h};
        // One glyph in four colours: the same cover in every cell.
        for (const cell c : {off_hover, on, on_hover}) EXPECT_TRUE(same(sheet, off, sheet, c, true));
        EXPECT_GT(brightest(sheet, off), 0.5f);
        EXPECT_GT(brightest(sheet, off_hover), brightest(sheet, off) + 0.15f);
        EXPECT_GT(brightest(sheet, on_hover), brightest(sheet, on) + 0.1f);
        // Off is grey, on is green.
        const tint grey = glyph_tint(sheet, off), green = glyph_tint(sheet, on);
        EXPECT_NEAR(grey.r, grey.g, 0.01);
        EXPECT_NEAR(grey.g, grey.b, 0.01);
        EXPECT_GT(green.g, 2 * green.r);
        EXPECT_GT(green.g, 2 * green.b);
    }
}

TEST(EditorPictures, TheDisabledDeleteIconIsDimInEveryState)
{
    const rgba_image disabled = load_png(built_picture("delete_disabled.png"));
    const rgba_image enabled = load_png(built_picture("delete.png"));
    const int w = disabled.width / 2, h = disabled.height / 2;
    const cell off{0, 0, w, h};
    for (const cell c : {cell{w, 0, w, h}, cell{0, h, w, h}, cell{w, h, w, h}})
        EXPECT_TRUE(same(disabled, off, disabled, c));
    EXPECT_TRUE(same(disabled, off, enabled, off, true)) << "the same trash can, only dimmed";
    EXPECT_LT(brightest(disabled, off), brightest(enabled, off) - 0.25f);
}

TEST(EditorPictures, ButtonFacesHoldNormalAbovePressedAndPressedIsDarker)
{
    for (const char* name : {"button.png", "button_lut.png", "button@2x.png", "button_lut@2x.png"}) {
        SCOPED_TRACE(name);
        const rgba_image face = load_png(built_picture(name));
        const int w = face.width, h = face.height / 2;
        EXPECT_EQ(face.at(w / 2, h / 2)[3], 1.0f);
        EXPECT_EQ(face.at(w / 2, h + h / 2)[3], 1.0f);
        EXPECT_LT(mean_luminance(face, {0, h, w, h}), mean_luminance(face, {0, 0, w, h}) - 0.08f);
    }
}

TEST(EditorPictures, MenuFieldIsUniformWhereItStretchesWithTheArrowInTheLast17Points)
{
    const rgba_image normal = load_png(built_picture("preset_menu.png"));
    const rgba_image open = load_png(built_picture("preset_menu_clicked.png"));
    constexpr int scale = 2, quarter = 46 * scale, arrow_zone = (185 - 17) * scale;
    for (const rgba_image* menu : {&normal, &open}) {
        const int h = menu->height;
        // From past the rounded corner to the arrow's zone, every column is
        // the one the editor repeats when it stretches the field.
        for (int x = 3 * scale; x < arrow_zone - 2 * scale; ++x)
            ASSERT_TRUE(same(*menu, {x, 0, 1, h}, *menu, {quarter, 0, 1, h})) << "column " << x;
        bool arrow = false;
        for (int x = arrow_zone; x < menu->width - 3 * scale; ++x)
            arrow = arrow || !same(*menu, {x, 0, 1, h}, *menu, {quarter, 0, 1, h});
        EXPECT_TRUE(arrow);
    }
    EXPECT_FALSE(same(normal, {0, 0, normal.width, normal.height}, open, {0, 0, open.width, open.height}));
}

// How far a picture is from the mean of each 2 x 2 block of another twice
// its size: the mean difference over the pixels either one covers.
double distance_to_halved(const rgba_image& one, const rgba_image& two)
{
    double total = 0;
    int covered = 0;
    for (int y = 0; y < one.height; ++y)
        for (int x = 0; x < one.width; ++x) {
            // Premultiplied, as light adds up on screen.
            auto weighed = [](const float* p, int c) { return c == 3 ? p[3] : p[c] * p[3]; };
            double mean[4];
            for (int c = 0; c < 4; ++c)
                mean[c] = (weighed(two.at(2 * x, 2 * y), c) + weighed(two.at(2 * x + 1, 2 * y), c) +
                           weighed(two.at(2 * x, 2 * y + 1), c) + weighed(two.at(2 * x + 1, 2 * y + 1), c)) /
                          4;
            if (mean[3] == 0 && one.at(x, y)[3] == 0) continue;
            ++covered;
            for (int c = 0; c < 4; ++c) total += std::fabs(mean[c] - weighed(one.at(x, y), c)) / 4;
        }
    return covered ? total / covered : 0;
}

TEST(EditorPictures, EachDoubleScaleTwinIsItsPictureAtTwiceThePixels)
{
    const char* names[] = {"button", "button_lut", "step_back", "step_forward", "panel_first", "panel_top", "panel"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const rgba_image one = load_png(built_picture(std::string(name) + ".png"));
        const rgba_image two = load_png(built_picture(std::string(name) + "@2x.png"));
        ASSERT_EQ(two.width, 2 * one.width);
        ASSERT_EQ(two.height, 2 * one.height);
        // Edges are antialiased at each scale on its own, so not to the bit.
        EXPECT_LT(distance_to_halved(one, two), 0.03) << distance_to_halved(one, two);
    }
    // While another glyph is far off.
    const rgba_image back = load_png(built_picture("step_back.png"));
    const rgba_image forward2 = load_png(built_picture("step_forward@2x.png"));
    EXPECT_GT(distance_to_halved(back, forward2), 0.15) << distance_to_halved(back, forward2);
}

TEST(EditorPictures, HandleAndPlaceholdersAreDiscs)
{
    for (const char* name : {"slider_handle.png", "theme_not_available.png", "theme_nicht_verfuegbar.png"}) {
        SCOPED_TRACE(name);
        const rgba_image disc = load_png(built_picture(name));
        const int n = disc.width;
        for (const auto& [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}})
            EXPECT_EQ(disc.at(x, y)[3], 0.0f);
        EXPECT_EQ(disc.at(n / 2, n / 8)[3], 1.0f);
        EXPECT_EQ(disc.at(n / 8, n / 2)[3], 1.0f);
    }
    // The placeholders are dark with a lighter notice across the middle, one per language.
    const rgba_image en = load_png(built_picture("theme_not_available.png"));
    const rgba_image de = load_png(built_picture("theme_nicht_verfuegbar.png"));
    EXPECT_LT(luminance(en.at(339, 200)), 0.15f);
    EXPECT_GT(brightest(en, {200, 320, 278, 40}), 0.45f);
    EXPECT_FALSE(same(en, {150, 320, 378, 40}, de, {150, 320, 378, 40}));
}

}  // namespace
