// lumivex_render run as a user runs it, on the test bundle: a PNG in, the
// rendered PNG out, and clear errors for bad command lines.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/run_command.h"
#include "tests/support/scoped_temp_folder.h"
#include "tools/image_io/png_file.h"
#include "tools/render_host/render_options.h"

namespace {

using namespace zt1::tools;

// Runs the tool with its output captured, unlike the gallery test, with no change to the
// environment.
zt1::test::command_result run(const std::string& arguments)
{
    return zt1::test::run_command(std::string(LUMIVEX_RENDER_TOOL) + " " + arguments);
}

// Every pixel is opaque and whole bytes. With Strength 25, red is halved. Green flips, so the two
// rows differ and a flipped output would fail. Blue must gain half of full scale.
TEST(RenderTool, RendersAPictureThroughThePluginWithTheGivenValues)
{
    zt1::test::scoped_temp_folder folder;
    rgba_image picture(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            float* p = picture.at(x, y);
            p[0] = (x * 40 + y * 100) / 255.0f;
            p[1] = (y * 200) / 255.0f;
            p[2] = 10 / 255.0f;
            p[3] = 1.0f;
        }
    save_png(folder / "in.png", picture);
    // The test component: red * Strength / 50, 1 - green, blue + Steps / 10.
    const auto result = run("--plugin " + std::string(LUMIVEX_OFX_TEST_BUNDLE) + " --input " + (folder / "in.png") +
                            " --output " + (folder / "out.png") + " --strength 25");
    ASSERT_EQ(result.status, 0) << result.output;
    const rgba_image out = load_png(folder / "out.png");
    ASSERT_EQ(out.width, 3);
    ASSERT_EQ(out.height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            // Half a byte of slack, since the halved red may fall between two bytes after the
            // output is written as 8-bit.
            EXPECT_NEAR(out.at(x, y)[0], picture.at(x, y)[0] * 0.5f, 0.5f / 255.0f + 1e-6f);
            EXPECT_NEAR(out.at(x, y)[1], 1.0f - picture.at(x, y)[1], 1e-6f) << "rows keep their order";
            // Example: 10 + 127.5 is 137.5 bytes, which cannot be written exactly, so the output
            // may round either way.
            EXPECT_NEAR(out.at(x, y)[2], (10 + 127.5f) / 255.0f, 0.5f / 255.0f + 1e-6f);
            EXPECT_EQ(out.at(x, y)[3], 1.0f);
        }
}

// A 33-byte PNG start whose header claims 12000 x 12000 pixels: 2.3 GB as floats.
void write_huge_claim(const std::string& path)
{
    // The file ends right after the header's data and four zero bytes, so only a check made on the
    // header can produce the size message below.
    const unsigned char bytes[] = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                                   0,    0x2e, 0xe0, 0,   0,    0x2e, 0xe0, 8,    6, 0, 0, 0,  0,   0,   0,   0};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Status 2 marks a bad command line, found before any file or plug-in is opened. Status 1 marks a
// failure while running: a missing input, an unknown parameter, a missing plug-in or an input over
// the size limit. The first case gives no --output.
TEST(RenderTool, ExplainsWhatIsWrong)
{
    zt1::test::scoped_temp_folder folder;
    save_png(folder / "in.png", rgba_image(1, 1));
    write_huge_claim(folder / "huge.png");
    const std::string bundle = std::string(" --plugin ") + LUMIVEX_OFX_TEST_BUNDLE;
    struct {
        std::string arguments;
        int status;
        std::string says;
    } cases[] = {
        {"--input " + (folder / "in.png"), 2, "--input and --output are required"},
        {"--input a.png --output b.png --angle", 2, "--angle needs a value"},
        {"--input a.png --output b.png --hue blue", 2, "--hue needs a number"},
        {"--input a.png --output b.png --gamma 2", 2, "unknown option --gamma"},
        {"--input " + (folder / "missing.png") + " --output " + (folder / "o.png") + bundle, 1, "missing.png"},
        {"--input " + (folder / "in.png") + " --output " + (folder / "o.png") + bundle + " --angle 10", 1,
         "the plug-in has no parameter \"Angle\""},
        {"--input " + (folder / "in.png") + " --output " + (folder / "o.png") + " --plugin " + (folder / "none.ofx"), 1,
         "none.ofx"},
        {"--input " + (folder / "huge.png") + " --output " + (folder / "o.png") + bundle, 1,
         "12000 x 12000 pixels is more than pictures may have (at most 16384 on a side and 134217728 pixels in all)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
    }
}

// The list starts at the first option, with no program name. Without --plugin the plugin stays
// empty. Each value is keyed by its parameter's capitalised name, and 0 is kept as an entry like
// any other.
TEST(RenderOptions, MapsTheFiveValuesToTheirParameters)
{
    const auto options = parse_render_options({"--input", "a.png", "--output", "b.png", "--angle", "110", "--strength",
                                               "80", "--hue", "100", "--chroma", "120.5", "--luminance", "0"});
    EXPECT_EQ(options.plugin, "");
    const std::map<std::string, double> expected = {
        {"Angle", 110.0}, {"Strength", 80.0}, {"Hue", 100.0}, {"Chroma", 120.5}, {"Luminance", 0.0}};
    EXPECT_EQ(options.values, expected);
}

}  // namespace
