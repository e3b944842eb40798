/*
 * Tests the folder listing helpers and the file list view. The listing tests build real folders in
 * a temporary directory and compare what read returns, then check normalize, parentOf and join on
 * fixed paths. The view tests place a 200x200 list in a frame and load it with one folder and four
 * files. They drive it only through the frame's mouse and key entry points. The callbacks record
 * activated rows, count selection changes and collect the rectangles the list asks to have shown,
 * and the last test renders the frame and probes pixels of its back buffer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/file_list_view.h"
#include "platform/vstgui/folder_listing.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "tests/support/scoped_temp_folder.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;

namespace {

// Writes one byte so the file exists. The temporary stream closes at the end of the statement,
// before anything reads the folder.
void touch(const std::string& path) { std::ofstream(path) << "x"; }

// A leading slash marks folders, so a single vector comparison checks both the order and the kind
// of each entry.
std::vector<std::string> names(const std::vector<FolderEntry>& entries)
{
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back((e.isFolder ? "/" : "") + e.name);
    return out;
}

// Folders come before files, and each group is ordered without regard to case ("Alpha" before
// "beta", "A.CUBE" before "b.cube"). Dot-names are left out, and a link to a folder lists as a
// folder. Type matching ignores case and needs a real extension: "cube" shows only when no types
// are given.
TEST(VstguiFolderListing, FoldersFirstInNameOrderHiddenLeftOutFilesFilteredByType)
{
    zt1::test::scoped_temp_folder dir;
    std::filesystem::create_directory(dir / "beta");
    std::filesystem::create_directory(dir / "Alpha");
    std::filesystem::create_directory(dir / ".hidden");
    std::filesystem::create_directory_symlink(dir / "beta", dir / "link to beta");
    touch(dir / "b.cube");
    touch(dir / "A.CUBE");
    touch(dir / "c.3dl");
    touch(dir / "notes.txt");
    touch(dir / ".secret.cube");
    touch(dir / "cube");  // no extension at all

    std::vector<FolderEntry> entries;
    // The second argument asks for files as well as folders, and an empty type list lets every
    // file through.
    ASSERT_TRUE(FolderListing::read(dir.path(), true, {}, entries));
    EXPECT_EQ(names(entries), (std::vector<std::string>{"/Alpha", "/beta", "/link to beta", "A.CUBE", "b.cube", "c.3dl",
                                                        "cube", "notes.txt"}));
    ASSERT_TRUE(FolderListing::read(dir.path(), true, {"cube"}, entries));
    EXPECT_EQ(names(entries), (std::vector<std::string>{"/Alpha", "/beta", "/link to beta", "A.CUBE", "b.cube"}));
    ASSERT_TRUE(FolderListing::read(dir.path(), true, {"cube", "3dl"}, entries));
    // Three folders plus A.CUBE, b.cube and c.3dl makes 6, with only notes.txt and the bare "cube"
    // filtered out.
    EXPECT_EQ(entries.size(), 6u);
    // Without files only the folders remain, whatever the type list.
    ASSERT_TRUE(FolderListing::read(dir.path(), false, {}, entries));
    EXPECT_EQ(names(entries), (std::vector<std::string>{"/Alpha", "/beta", "/link to beta"}));
    // The earlier call left entries full, so the empty check shows a failed read clears its
    // output.
    EXPECT_FALSE(FolderListing::read(dir / "missing", true, {}, entries));
    EXPECT_TRUE(entries.empty());
    // A path to a file is not a folder, so read fails.
    EXPECT_FALSE(FolderListing::read(dir / "b.cube", true, {}, entries));
}

// Relative paths join onto base, "." and ".." resolve, and trailing slashes drop. ".." past the
// root stays at "/", and an empty path gives base itself, e.g. "../.." against "/a" gives "/",
// whose parent is "/".
TEST(VstguiFolderListing, PathsAreNormalisedJoinedAndClimbed)
{
    struct Case {
        std::string path, base, normal, parent;
    } cases[] = {
        {"/a/b/", "/", "/a/b", "/a"},
        {"/a/./b/../c", "/", "/a/c", "/a"},
        {"sub", "/home/u", "/home/u/sub", "/home/u"},
        {"", "/x", "/x", "/"},
        {"/", "/", "/", "/"},
        {"../..", "/a", "/", "/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderListing::normalize(c.path, c.base), c.normal) << c.path;
        // The parent is taken of the normalized result, so each case checks both functions in
        // turn.
        EXPECT_EQ(FolderListing::parentOf(FolderListing::normalize(c.path, c.base)), c.parent) << c.path;
    }
    // Joining onto the root adds no second slash, and spaces in names pass unchanged.
    EXPECT_EQ(FolderListing::join("/", "a"), "/a");
    EXPECT_EQ(FolderListing::join("/a", "b c"), "/a/b c");
}

struct VstguiFileList : ::testing::Test {
    // The fixture never deletes the list. Once added it is held by the frame.
    SharedPointer<CFrame> frame = owned(new CFrame(CRect(0, 0, 200, 200)));
    FileListView* list = new FileListView(CRect(0, 0, 200, 200));
    std::vector<int> activated;
    int changes = 0;
    std::vector<CRect> shown;
    void SetUp() override
    {
        frame->addView(list);
        list->setEntries({{"docs", true},
                          {"apple.cube", false},
                          {"avocado.cube", false},
                          {"banana.3dl", false},
                          {"cherry.cube", false}});
        // The callbacks are set after setEntries, so loading the rows does not add to changes.
        list->onActivate = [this](int i) { activated.push_back(i); };
        list->onSelectionChanged = [this] { ++changes; };
        list->onShowRect = [this](const CRect& r) { shown.push_back(r); };
    }
    // y = row * kRowHeight + 5 lands just inside the top of that row, and x = 50 lies inside the
    // 200-wide view. Both down and up are sent, as a real click would.
    void click(int row, std::int32_t buttons = kLButton)
    {
        frame->platformOnMouseDown(CPoint(50, row * FileListView::kRowHeight + 5), buttons);
        frame->platformOnMouseUp(CPoint(50, row * FileListView::kRowHeight + 5), buttons);
    }
    // Only a key-down is sent. The list reacts to it alone.
    void key(std::uint8_t virt, std::int32_t character = 0, std::uint8_t modifier = 0)
    {
        VstKeyCode code{character, virt, modifier};
        frame->platformOnKeyDown(code);
    }
};

// A single click selects row 1 and focuses the list. A double-click on row 3 both selects and
// activates it.
TEST_F(VstguiFileList, ClicksSelectADoubleClickActivatesAndTheListTakesTheFocus)
{
    click(1);
    EXPECT_EQ(frame->getFocusView(), list);
    EXPECT_EQ(list->getSelected(), 1);
    EXPECT_EQ(list->getSelection(), std::vector<int>{1});
    EXPECT_TRUE(activated.empty());
    click(3, kLButton | kDoubleClick);
    EXPECT_EQ(list->getSelection(), std::vector<int>{3});
    EXPECT_EQ(activated, std::vector<int>{3});
    // Row 7 lies past the five rows, so the click clears the selection.
    click(7);  // below the rows: nothing selected
    EXPECT_EQ(list->getSelected(), -1);
    EXPECT_TRUE(list->getSelection().empty());
    // Three changes: selecting row 1, selecting row 3, and clearing.
    EXPECT_EQ(changes, 3);
}

// With nothing selected, Down picks row 0, and Down at row 4 or Up at row 0 stays put. Letters
// match without regard to case and step to the next row starting with them: "a" from row 0 gives
// apple (1), "A" gives avocado (2), and "a" again wraps to apple. "z" matches nothing and keeps
// row 1. PageDown from 1 moves three rows to 4.
TEST_F(VstguiFileList, KeysMoveJumpByLetterAndActivate)
{
    frame->setFocusView(list);
    struct Case {
        std::uint8_t virt;
        char character;
        int selected;
    } cases[] = {
        {VKEY_DOWN, 0, 0}, {VKEY_DOWN, 0, 1}, {VKEY_END, 0, 4},      {VKEY_DOWN, 0, 4},
        {VKEY_HOME, 0, 0}, {VKEY_UP, 0, 0},   {0, 'a', 1},           {0, 'A', 2},
        {0, 'a', 1},       {0, 'z', 1},       {VKEY_PAGEDOWN, 0, 4},
    };
    // Set before the loop so PageDown moves by three rows.
    list->setPageRows(3);
    for (const auto& c : cases) {
        key(c.virt, c.character);
        EXPECT_EQ(list->getSelected(), c.selected) << int(c.virt) << " " << c.character;
    }
    // The last scroll request is for the final selection, row 4.
    EXPECT_EQ(shown.back(), list->rowRect(4));
    key(VKEY_RETURN);
    EXPECT_EQ(activated, std::vector<int>{4});
}

// Shift-click spans from the anchor at row 1 to row 3, and Control-click toggles row 2 out. The
// toggled row becomes the anchor, so Shift+Down from 2 gives {2, 3}. A plain click drops back to
// one row.
TEST_F(VstguiFileList, MultipleSelectionWithControlAndShift)
{
    list->setMultipleSelection(true);
    click(1);
    click(3, kLButton | kShift);
    EXPECT_EQ(list->getSelection(), (std::vector<int>{1, 2, 3}));
    click(2, kLButton | kControl);
    EXPECT_EQ(list->getSelection(), (std::vector<int>{1, 3}));
    key(VKEY_DOWN, 0, MODIFIER_SHIFT);  // a range from the toggled row
    EXPECT_EQ(list->getSelection(), (std::vector<int>{2, 3}));
    click(0);
    EXPECT_EQ(list->getSelection(), std::vector<int>{0});
}

TEST_F(VstguiFileList, DrawsTheSelectionAndThePlaceholder)
{
    list->select(1);
    frame->setFocusView(list);
    frame->render();
    cairo_surface_t* s = frame->getBackBuffer();
    // Half a row down from row 1's top, the vertical middle of the selected row.
    const int y = static_cast<int>(1.5 * FileListView::kRowHeight);
    EXPECT_EQ(pixel_at(s, 1, y), CColor(26, 186, 0, 255));  // the accent bar of the focused list
    EXPECT_EQ(pixel_at(s, 150, y), CColor(66, 66, 66, 255));
    // y = 5 lies in row 0, which is not selected.
    EXPECT_EQ(pixel_at(s, 150, 5), CColor(33, 33, 33, 255));
    frame->setFocusView(nullptr);
    frame->render();
    // Without focus the same pixel of the accent bar takes a different colour.
    EXPECT_EQ(pixel_at(s, 1, y), CColor(135, 135, 135, 255));
    list->setEntries({});
    list->setPlaceholder("This folder is empty.");
    frame->render();
    // Some pixel in the middle band brighter than the red threshold is taken as drawn placeholder
    // text.
    bool text = false;
    for (int x = 40; x < 160 && !text; ++x)
        for (int yy = 25; yy < 40 && !text; ++yy) text = pixel_at(s, x, yy).red > 80;
    EXPECT_TRUE(text);
}

}  // namespace
