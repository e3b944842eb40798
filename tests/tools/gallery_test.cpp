// lumivex_gallery run as a user runs it: the window written to PNG without a
// display, at interface scale 1 and 2, and clear errors for bad command lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/run_command.h"
#include "tests/support/scoped_temp_folder.h"
#include "tools/image_io/png_file.h"

namespace {

using namespace zt1::tools;

zt1::test::command_result run_headless(const std::string& arguments) {
  return zt1::test::run_command("env -u DISPLAY " + std::string(LUMIVEX_GALLERY) + " " + arguments);
}

// Straight bytes of a pixel.
struct rgb {
  int r, g, b;
};
rgb at(const rgba_image& picture, int x, int y) {
  const float* p = picture.at(x, y);
  return {static_cast<int>(p[0] * 255 + 0.5f), static_cast<int>(p[1] * 255 + 0.5f), static_cast<int>(p[2] * 255 + 0.5f)};
}

TEST(Gallery, WritesTheWindowAsPngAtEachScale) {
  // Kept for judging by eye when the suite names a folder for looks.
  zt1::test::scoped_temp_folder temp;
  const char* looks = std::getenv("LUMIVEX_LOOK_DIR");
  const std::string folder = looks && *looks ? std::string(looks) : temp.path();
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    const std::string file = folder + (scale == 1 ? "/gallery.png" : "/gallery@2x.png");
    const auto result = run_headless("--png " + file + " --scale " + std::to_string(scale));
    ASSERT_EQ(result.status, 0) << result.output;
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
  }
}

TEST(Gallery, ExplainsWhatIsWrong) {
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
