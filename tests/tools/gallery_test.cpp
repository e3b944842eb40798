// lumivex_gallery run as a user runs it: the window written to PNG without a
// display, at interface scale 1 and 2, and clear errors for bad command lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/support/run_command.h"
#include "tests/support/scoped_temp_folder.h"
#include "tools/image_io/png_file.h"

namespace {

using namespace zt1::tools;

zt1::test::command_result run_headless(const std::string& arguments)
{
    return zt1::test::run_command("env -u DISPLAY " + std::string(LUMIVEX_GALLERY) + " " + arguments);
}

// Straight bytes of a pixel.
struct rgb {
    int r, g, b;
    friend bool operator==(const rgb&, const rgb&) = default;
};
rgb at(const rgba_image& picture, int x, int y)
{
    const float* p = picture.at(x, y);
    return {static_cast<int>(p[0] * 255 + 0.5f), static_cast<int>(p[1] * 255 + 0.5f),
            static_cast<int>(p[2] * 255 + 0.5f)};
}
std::ostream& operator<<(std::ostream& out, const rgb& c) { return out << c.r << "," << c.g << "," << c.b; }

// Flat parts of the editor's controls and pictures, in points, with the
// colours they show at every scale.
struct probe {
    const char* what;
    double x, y;
    rgb colour;
};
constexpr rgb kGrey29{29, 29, 29}, kHandle{206, 206, 206}, kPanelGrey{47, 47, 47};
const probe kEditorProbes[] = {
    {"kit nine-part tile, between its dots", 300, 462, {62, 66, 76}},
    {"wheel disc", 1430, 310, kGrey29},
    {"wheel handle's ring, up and right", 1521, 200, {87, 87, 87}},
    {"wheel handle's middle", 1516.5, 199.5, kGrey29},
    {"Hue handle at 100 of 200", 980, 392, kHandle},
    {"Chroma handle at 150", 1105, 440, kHandle},
    {"Luminance handle at 35", 817.5, 488, kHandle},
    {"progress bar, filled", 1400, 463, {26, 186, 0}},
    {"progress bar, beyond 60 %", 1530, 463, kPanelGrey},
    {"button face", 1123, 627, {64, 64, 64}},
    {"stretched menu field", 1500, 759, {30, 30, 30}},
    {"cached panel's hairline", 1360, 810, {36, 36, 36}},
    {"cached panel", 1360, 840, kPanelGrey},
};

TEST(Gallery, WritesTheWindowAsPngAtEachScale)
{
    // Written and read in a folder of its own: another run of this test (the
    // whole program's) may be writing the looks folder at the same time.
    zt1::test::scoped_temp_folder temp;
    const char* looks = std::getenv("LUMIVEX_LOOK_DIR");
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const std::string name = scale == 1 ? "gallery.png" : "gallery@2x.png";
        const std::string file = temp.path() + "/" + name;
        const auto result = run_headless("--png " + file + " --scale " + std::to_string(scale));
        ASSERT_EQ(result.status, 0) << result.output;
        // Kept for judging by eye when the suite names a folder for looks.
        if (looks && *looks) {
            std::error_code ignored;
            std::filesystem::copy_file(file, std::string(looks) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
        const rgba_image picture = load_png(file);
        EXPECT_EQ(picture.width, 1640 * scale);
        EXPECT_EQ(picture.height, 1070 * scale);
        // The page's grey, and the preview showing its picture (not its black).
        const rgb page = at(picture, 4 * scale, 4 * scale);
        EXPECT_EQ(page.r, 47);
        EXPECT_EQ(page.g, 47);
        EXPECT_EQ(page.b, 47);
        const rgb preview = at(picture, 940 * scale, 170 * scale);
        EXPECT_GT(preview.r, 150) << preview.g << " " << preview.b;
        for (const probe& p : kEditorProbes)
            EXPECT_EQ(at(picture, static_cast<int>(p.x * scale), static_cast<int>(p.y * scale)), p.colour) << p.what;
        // The hovered icon is brighter than the normal one, the disabled one darker.
        const auto brightest = [&](double left) {
            int most = 0;
            for (int y = 624 * scale; y < 646 * scale; ++y)
                for (int x = static_cast<int>(left * scale); x < static_cast<int>((left + 23) * scale); ++x)
                    most = std::max(most, at(picture, x, y).r);
            return most;
        };
        EXPECT_GT(brightest(1245), brightest(1120));
        EXPECT_LT(brightest(1495), brightest(1120) - 40);
    }
}

TEST(Gallery, ExplainsWhatIsWrong)
{
    struct {
        std::string arguments;
        std::string says;
    } cases[] = {
        {"--scale 0", "--scale needs a number above 0 and at most 4"},
        {"--scale two", "--scale needs a number"},
        {"--png", "--png needs a value"},
        {"--frame 3", "unknown option --frame"},
        {"", "no display to show the window on; give --png <file>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto result = run_headless(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
    }
}

}  // namespace
