#include <gtest/gtest.h>

#include "effect/editor/editor_layout.h"
#include "effect/editor/theme_menu_entries.h"
#include "tests/platform/vstgui/geometry_print.h"

using namespace zt1;
using VSTGUI::CPoint;
using VSTGUI::CRect;

namespace {

TEST(EditorLayout, PicturesOfOtherSizesAreCentredAndRoundedToWholePoints)
{
    // A wheel picture of 300.5 x 200 points: d = (482 - 301.5) / 2 = 90.25.
    const CRect wheel = editor_layout::color_wheel(CPoint(300.5, 200));
    EXPECT_EQ(wheel, CRect(90, 108, 392, 309));
    // The row follows the wheel whatever its size: its top is the wheel's bottom plus the offset.
    EXPECT_EQ(editor_layout::slider_row(wheel, 40, 31), CRect(90, 349, 392, 398));
    // An odd menu picture: the theme row moves with it and keeps its 24-point button.
    const CPoint menu(200, 30);
    EXPECT_EQ(editor_layout::theme_menu(menu), CRect(125.5, 40, 326.5, 71));
    EXPECT_EQ(editor_layout::theme_name_field(menu), CRect(125.5, 40, 302.5, 71));
    EXPECT_EQ(editor_layout::import_button(menu), CRect(332.5, 40, 356.5, 62));
    // The column keeps its width on any frame; the preview takes the rest.
    EXPECT_EQ(editor_layout::preview(1728, 923), CRect(0, 0, 1234, 923));
    EXPECT_EQ(editor_layout::side_panel(1728, 923), CRect(1234, 64, 1728, 923));
}

TEST(ThemeMenuEntries, SortByteWiseByNameAndEqualNamesByUid)
{
    const std::unordered_map<std::uint32_t, std::string> names = {
        {7, "apple"}, {3, "Zebra"}, {9, "\xC3\x84rger"}, {5, "Spectrum"}, {2, "apple"}, {4, ""}, {8, "apple "},
    };
    const std::vector<theme_menu_entry> expected = {
        {4, ""}, {5, "Spectrum"}, {3, "Zebra"}, {2, "apple"}, {7, "apple"}, {8, "apple "}, {9, "\xC3\x84rger"},
    };
    EXPECT_EQ(sorted_theme_menu_entries(names), expected);
}

}  // namespace
