// lumivex_make_pictures run as the build runs it: the same bytes on every
// run, a refusal when the build's list and its pictures differ, and the
// contact sheet that shows them all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run_command.h"
#include "tests/support/scoped_temp_folder.h"
#include "tests/tools/editor_picture_files.h"

namespace {

using namespace zt1::picture_testing;

zt1::test::command_result run(const std::string& arguments)
{
    return zt1::test::run_command(std::string(LUMIVEX_MAKE_PICTURES) + " " + arguments);
}

std::string all_names()
{
    std::string names;
    for (const expected_picture& e : editor_pictures) names += std::string(" ") + e.name;
    return names;
}

TEST(PictureGenerator, TwoRunsWriteTheBuildsPicturesByteForByte)
{
    zt1::test::scoped_temp_folder first, second;
    ASSERT_EQ(run(first.path() + all_names()).status, 0);
    ASSERT_EQ(run(second.path() + all_names()).status, 0);
    for (const expected_picture& e : editor_pictures) {
        SCOPED_TRACE(e.name);
        const std::vector<std::uint8_t> bytes = read_bytes(first / e.name);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, read_bytes(second / e.name));
        EXPECT_EQ(bytes, read_bytes(built_picture(e.name)));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(first.path()), {}),
              static_cast<std::ptrdiff_t>(std::size(editor_pictures)));
}

TEST(PictureGenerator, RefusesAListThatDiffersFromItsPictures)
{
    zt1::test::scoped_temp_folder folder;
    const auto missing = run(folder.path() + " button.png");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("help.png is drawn but not listed"), std::string::npos) << missing.output;
    const auto unknown = run(folder.path() + all_names() + " knob.png");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.output.find("no picture knob.png"), std::string::npos) << unknown.output;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "nothing is written for a wrong list";
    EXPECT_EQ(run("").status, 2);
}

// Written and read in a folder of its own (the whole program's run of this
// test may write at the same time), then left in the build folder for a
// designer's eye.
TEST(PictureGenerator, WritesTheContactSheet)
{
    zt1::test::scoped_temp_folder folder;
    const std::string sheet = folder.path() + "/contact_sheet.png";
    const auto result = run("--contact-sheet " + sheet);
    ASSERT_EQ(result.status, 0) << result.output;
    const std::vector<std::uint8_t> png = read_bytes(sheet);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    std::error_code ignored;
    std::filesystem::copy_file(sheet, LUMIVEX_CONTACT_SHEET, std::filesystem::copy_options::overwrite_existing,
                               ignored);
}

}  // namespace
