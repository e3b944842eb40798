/*
 * Tests the file selector in two ways. First, a provider installed with setProvider receives the
 * request built from the selector's settings and fills in the answer, so the result rules can be
 * checked without any window. Second, the kit's own dialog runs in a real window: each test queues
 * steps on a DialogScript and then calls runModal. The steps act on the open CModalDialog, finding
 * the FileSelectorView as the frame's first view and sending mouse and key events through the
 * window test hooks, with frame points scaled by the zoom. When runModal returns, the test checks
 * the chosen files and type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cmodal_dialog.h"
#include "platform/vstgui/cnew_file_selector.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/ctext_button.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/vstgui/file_list_view.h"
#include "platform/vstgui/file_selector_view.h"
#include "platform/vstgui/generic_option_menu.h"
#include "platform/vstgui/message_box_view.h"
#include "tests/platform/vstgui/pixel_probe.h"
#include "platform/win32/window_test_hooks.h"
#include "platform/win32/windows.h"
#include "tests/support/scoped_temp_folder.h"
#include "tests/support/window_mode.h"
#include "tests/support/dialog_script.h"
#include "tests/platform/vstgui/editor_window.h"
#include "tests/platform/vstgui/look_png.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;
using zt1::test::DialogScript;
namespace test = zt1::win32::test;

namespace {

// The content lets a test mark a file, so it can later show that the file was left unwritten.
void touch(const std::string& path, const std::string& content = "x") { std::ofstream(path) << content; }

// Reads the whole file into a string, from the first character to end of stream.
std::string read(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder with a subfolder and files of two LUT types and another type.
struct Tree {
    zt1::test::scoped_temp_folder dir;
    // With the Cube type, the top folder lists looks, a.cube and c.cube. With 3DL it lists looks
    // and b.3dl, and notes.txt shows only when no types are set. looks holds the folder deep and
    // inner.cube.
    Tree()
    {
        std::filesystem::create_directory(dir / "looks");
        std::filesystem::create_directory(dir / "looks/deep");
        touch(dir / "looks/inner.cube");
        touch(dir / "a.cube", "old");
        touch(dir / "b.3dl");
        touch(dir / "c.cube");
        touch(dir / "notes.txt");
    }
};

struct Editor : lumivex_test::EditorWindow {
    // An 800x500 editor at zoom 1, owning the window and frame the selectors are opened over.
    Editor() : EditorWindow(800, 500) {}
};

// This is null whenever view 0 is something else, as while the replace question is on top.
FileSelectorView* selector_of(CModalDialog& d) { return dynamic_cast<FileSelectorView*>(d.getFrame()->getView(0)); }

HWND window_of(CModalDialog& d) { return static_cast<HWND>(d.getWindow()); }

CPoint centre(const CRect& r) { return r.getCenter(); }

// Points are in frame coordinates and become window pixels through the zoom. With twice, two
// clicks land on the same spot and the list takes them as a double-click, which opens a folder.
void click(CModalDialog& d, const CPoint& p, bool twice = false)
{
    const double z = d.getFrame()->getZoom();
    const int x = static_cast<int>(p.x * z), y = static_cast<int>(p.y * z);
    test::mouse_click(window_of(d), test::mouse_button::left, x, y);
    if (twice) test::mouse_click(window_of(d), test::mouse_button::left, x, y);
}

// Clicks the centre of the view's rectangle, which frameRectOf gives in frame coordinates.
void click_view(CModalDialog& d, const CView* view) { click(d, centre(selector_of(d)->frameRectOf(view))); }

// The middle of a row of the list, in frame coordinates.
CPoint row_point(CModalDialog& d, int row)
{
    // The point lies 60 points in from the list's left edge and half a row below the top of the
    // row, e.g. row 0 sits at top + 0.5 * kRowHeight.
    FileSelectorView* s = selector_of(d);
    const CRect list = s->frameRectOf(s->getListScroller());
    return CPoint(list.left + 60, list.top + (row + 0.5) * FileListView::kRowHeight);
}

// ADD_FAILURE marks the test failed but lets it go on. The -1 then points at no row.
int row_of(CModalDialog& d, const std::string& name)
{
    const auto& entries = selector_of(d)->getList()->getEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) return static_cast<int>(i);
    ADD_FAILURE() << name << " is not listed";
    return -1;
}

// Sends a key-down carrying the character, then a key-up with none.
void key(CModalDialog& d, unsigned vk, char32_t character = 0)
{
    test::key_event(window_of(d), vk, character, true);
    test::key_event(window_of(d), vk, 0, false);
}

// Lowercase letters map to their uppercase virtual-key codes, so 'b' sends 'B' with character 'b'.
// Every other character goes as its own code.
void type(CModalDialog& d, const std::string& text)
{
    for (char c : text) {
        const unsigned vk = c >= 'a' && c <= 'z' ? static_cast<unsigned>(c - 'a' + 'A') : static_cast<unsigned>(c);
        key(d, vk, static_cast<char32_t>(c));
    }
}

std::vector<std::string> listed(CModalDialog& d)
{
    std::vector<std::string> out;
    for (const auto& e : selector_of(d)->getList()->getEntries()) out.push_back((e.isFolder ? "/" : "") + e.name);
    return out;
}

// The default type repeats the first added one. The provider test relies on this to check that the
// request lists it only once.
SharedPointer<CNewFileSelector> lut_export_selector(CFrame* frame, const std::string& folder)
{
    auto s = owned(CNewFileSelector::create(frame, CNewFileSelector::kSelectSaveFile));
    s->setTitle("Export LUT");
    s->setInitialDirectory(folder);
    s->setAllowMultiFileSelection(false);
    s->addFileExtension(CFileExtension("Cube LUT", "cube"));
    s->addFileExtension(CFileExtension("3DL LUT", "3dl"));
    s->setDefaultExtension(CFileExtension("Cube LUT", "cube"));
    return s;
}

// ---- scripted through the provider (headless) -------------------------------------

TEST(VstguiFileSelectorProvider, TheProviderSeesTheRequestAndItsAnswerIsReported)
{
    CNewFileSelector::Request seen;
    // The provider records the request, checks the starting type index, and answers one file with
    // type 1. Returning true means the user chose.
    CNewFileSelector::setProvider([&](const CNewFileSelector::Request& r, CNewFileSelector::Answer& a) {
        seen = r;
        EXPECT_EQ(a.extension, 0);  // the default type to begin with
        a.files = {"/tmp/out/table"};
        a.extension = 1;
        return true;
    });
    auto frame = owned(new CFrame(CRect(0, 0, 10, 10)));
    auto selector = lut_export_selector(frame, "/tmp/out");
    ASSERT_TRUE(selector->runModal());
    // The provider is cleared again so later tests get the kit's own dialog.
    CNewFileSelector::setProvider({});
    EXPECT_EQ(seen.style, CNewFileSelector::kSelectSaveFile);
    EXPECT_EQ(seen.title, "Export LUT");
    EXPECT_EQ(seen.frame, frame.get());
    EXPECT_EQ(seen.initialDirectory, "/tmp/out");
    ASSERT_EQ(seen.extensions.size(), 2u);  // the default type is not added twice
    EXPECT_EQ(seen.extensions[0].getDescription(), "Cube LUT");
    EXPECT_EQ(seen.extensions[1].getExtension(), "3dl");
    EXPECT_EQ(seen.defaultExtension, 0);
    EXPECT_EQ(selector->getNumSelectedFiles(), 1u);
    EXPECT_STREQ(selector->getSelectedFile(0), "/tmp/out/table");
    // Asking past the last file gives null.
    EXPECT_EQ(selector->getSelectedFile(1), nullptr);
    ASSERT_NE(selector->getSelectedFileExtension(), nullptr);
    // Type index 1 from the answer selects the second added type, whose pattern is built from its
    // extension.
    EXPECT_EQ(selector->getSelectedFileExtension()->getPattern(), "*.3dl");
}

// Cancelling, or choosing with no files, gives false and no files. With single selection only the
// first of several files is kept. With multiple selection empty names are dropped ("/a", "", "/b"
// gives 2). Saving keeps one file even when multiple selection is on.
TEST(VstguiFileSelectorProvider, CancelsNothingChosenAndTheOneFileRules)
{
    struct Case {
        CNewFileSelector::Style style;
        bool multiple;
        bool answer;
        std::vector<std::string> files;
        int extension;
        bool result;
        std::size_t count;
    } cases[] = {
        {CNewFileSelector::kSelectFile, false, false, {"/a"}, 0, false, 0},      // cancelled
        {CNewFileSelector::kSelectFile, false, true, {}, 0, false, 0},           // chosen, but nothing
        {CNewFileSelector::kSelectFile, false, true, {"/a", "/b"}, 0, true, 1},  // one file only
        {CNewFileSelector::kSelectFile, true, true, {"/a", "", "/b"}, 0, true, 2},
        {CNewFileSelector::kSelectSaveFile, true, true, {"/a", "/b"}, 9, true, 1},  // saving is one file
        {CNewFileSelector::kSelectDirectory, false, true, {"/dir"}, -1, true, 1},
    };
    for (const auto& c : cases) {
        CNewFileSelector::setProvider([&](const CNewFileSelector::Request&, CNewFileSelector::Answer& a) {
            a.files = c.files;
            a.extension = c.extension;
            return c.answer;
        });
        // A null frame is accepted, since the provider does the choosing.
        auto selector = owned(CNewFileSelector::create(nullptr, c.style));
        selector->setAllowMultiFileSelection(c.multiple);
        selector->addFileExtension(CFileExtension("Cube LUT", "cube"));
        selector->addFileExtension(CFileExtension("3DL LUT", "3dl"));
        EXPECT_EQ(selector->runModal(), c.result);
        EXPECT_EQ(selector->getNumSelectedFiles(), c.count);
        // An answer out of range keeps the first type.
        EXPECT_EQ(selector->getSelectedFileExtension()->getExtension(), "cube");
    }
    CNewFileSelector::setProvider({});
    // With no types added there is no selected type at all.
    auto none = owned(CNewFileSelector::create(nullptr, CNewFileSelector::kSelectDirectory));
    EXPECT_EQ(none->getSelectedFileExtension(), nullptr);
}

class VstguiFileSelectorHeadless : public zt1::test::window_mode {};

TEST_P(VstguiFileSelectorHeadless, TheKitsSelectorIsCancelled)
{
    // Collects debug output, so the reason for the cancel can be checked word for word.
    zt1::win32::debug_output_capture capture;
    auto selector = owned(CNewFileSelector::create(nullptr, CNewFileSelector::kSelectDirectory));
    selector->setTitle("Select Folder with Theme");
    EXPECT_FALSE(selector->runModal());
    EXPECT_EQ(selector->getNumSelectedFiles(), 0u);
    EXPECT_EQ(capture.text(), "file selector \"Select Folder with Theme\": no display, cancelled\n");
    // Cancelling must leave no window behind.
    EXPECT_EQ(test::live_window_count(), 0);
}

// Instantiated with the single value false. The captured output shows the selector reporting no
// display and cancelling.
INSTANTIATE_TEST_SUITE_P(modes, VstguiFileSelectorHeadless, ::testing::Values(false), zt1::test::mode_name);

// ---- the kit's dialog in a real window -----------------------------------------------

// The kit's selector shows only with a display.
class VstguiFileSelector : public zt1::test::display_only {};

TEST_F(VstguiFileSelector, OpensAFileThroughFoldersWithClicks)
{
    Tree tree;
    Editor editor;
    auto selector = owned(CNewFileSelector::create(editor.frame, CNewFileSelector::kSelectFile));
    selector->setTitle("Open LUT");
    selector->setInitialDirectory(tree.dir.path());
    selector->addFileExtension(CFileExtension("Cube LUT", "cube"));
    selector->addFileExtension(CFileExtension("3DL LUT", "3dl"));
    DialogScript script;
    script
        .thenDo([&](CModalDialog& d) {
            FileSelectorView* s = selector_of(d);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(d.getOwner(), editor.window);
            EXPECT_EQ(s->getFolder(), tree.dir.path());
            EXPECT_EQ(s->getPathField()->getText(), tree.dir.path());
            EXPECT_EQ(listed(d), (std::vector<std::string>{"/looks", "a.cube", "c.cube"}));
            EXPECT_FALSE(s->getChooseButton()->getMouseEnabled());  // nothing selected yet
            EXPECT_EQ(s->getChooseButton()->getTitle(), "Open");
            d.getFrame()->render();
            lumivex_test::save_look(d.getFrame(), "file_selector_open");
            // A double-click on the folder row enters it.
            click(d, row_point(d, row_of(d, "looks")), true);
        })
        .then([&](CModalDialog& d) {
            // Shown in the real window: the title strip and the well of the list.
            std::uint32_t strip = 0, well = 0;
            const CRect list = selector_of(d)->frameRectOf(selector_of(d)->getListScroller());
            // The step holds until both pixels, read from the real window rather than the back
            // buffer, carry the expected value.
            return test::read_x11_pixel(window_of(d), 3, 3, strip) && strip == 0xFF212121u &&
                   test::read_x11_pixel(window_of(d), static_cast<int>(list.right - 30),
                                        static_cast<int>(list.bottom - 5), well) &&
                   well == 0xFF212121u;
        })
        .thenDo([&](CModalDialog& d) {
            EXPECT_EQ(selector_of(d)->getFolder(), tree.dir / "looks");
            EXPECT_EQ(listed(d), (std::vector<std::string>{"/deep", "inner.cube"}));
            click_view(d, selector_of(d)->getParentButton());
        })
        .thenDo([&](CModalDialog& d) {
            FileSelectorView* s = selector_of(d);
            EXPECT_EQ(s->getFolder(), tree.dir.path());
            // Returning to the parent selects the folder just left.
            EXPECT_EQ(s->getList()->getSelected(), row_of(d, "looks"));  // where we came from
            // The other type shows the other files.
            click_view(d, s->getTypeMenu());
        })
        .then([&](CModalDialog& d) { return selector_of(d)->getTypeMenu()->isPopupOpen(); })
        .thenDo([&](CModalDialog& d) {
            GenericOptionMenu* popup = selector_of(d)->getTypeMenu()->getOpenPopup();
            // Entry 1 of the popup is the second added type, 3DL.
            click(d, centre(popup->getEntryRect(1)));
        })
        .thenDo([&](CModalDialog& d) {
            EXPECT_FALSE(selector_of(d)->getTypeMenu()->isPopupOpen());
            EXPECT_EQ(listed(d), (std::vector<std::string>{"/looks", "b.3dl"}));
            click(d, row_point(d, row_of(d, "b.3dl")));
        })
        .thenDo([&](CModalDialog& d) {
            FileSelectorView* s = selector_of(d);
            const CRect row = s->getList()->rowRect(row_of(d, "b.3dl"));
            const CRect list = s->frameRectOf(s->getListScroller());
            // The back buffer is fetched before render, which draws into that same surface.
            cairo_surface_t* b = d.getFrame()->getBackBuffer();
            d.getFrame()->render();
            EXPECT_EQ(pixel_at(b, static_cast<int>(list.left + 1), static_cast<int>(list.top + row.top + 10)),
                      CColor(26, 186, 0, 255));  // the selected row's accent
            EXPECT_TRUE(s->getChooseButton()->getMouseEnabled());
            click_view(d, s->getChooseButton());
        });
    ASSERT_TRUE(selector->runModal());
    EXPECT_TRUE(script.finished());
    ASSERT_EQ(selector->getNumSelectedFiles(), 1u);
    EXPECT_EQ(selector->getSelectedFile(0), tree.dir / "b.3dl");
    EXPECT_EQ(selector->getSelectedFileExtension()->getExtension(), "3dl");
    // After the modal loop ends, the editor window is enabled again.
    EXPECT_TRUE(IsWindowEnabled(editor.window));
}

TEST_F(VstguiFileSelector, OpensWithKeysAndTakesSeveralFiles)
{
    Tree tree;
    Editor editor;
    auto selector = owned(CNewFileSelector::create(editor.frame, CNewFileSelector::kSelectFile));
    selector->setInitialDirectory(tree.dir.path());
    selector->setAllowMultiFileSelection(true);
    DialogScript script;
    script
        .thenDo([&](CModalDialog& d) {
            // No types: every file. Down selects "looks", Enter enters it; Backspace climbs back.
            EXPECT_EQ(listed(d), (std::vector<std::string>{"/looks", "a.cube", "b.3dl", "c.cube", "notes.txt"}));
            EXPECT_EQ(selector_of(d)->getTypeMenu(), nullptr);
            key(d, VK_DOWN);
            key(d, VK_RETURN);
        })
        .thenDo([&](CModalDialog& d) {
            EXPECT_EQ(selector_of(d)->getFolder(), tree.dir / "looks");
            key(d, VK_BACK);
        })
        .thenDo([&](CModalDialog& d) {
            EXPECT_EQ(selector_of(d)->getFolder(), tree.dir.path());
            type(d, "b");  // jumps to b.3dl
            // Modifiers count when the key is dispatched, in the next pass.
            test::set_modifiers(true, false, false);
            key(d, VK_DOWN);
        })
        .thenDo([&](CModalDialog& d) {
            test::set_modifiers(false, false, false);
            EXPECT_EQ(selector_of(d)->getList()->getSelection(), (std::vector<int>{2, 3}));
            key(d, VK_RETURN);
        });
    ASSERT_TRUE(selector->runModal());
    EXPECT_TRUE(script.finished());
    ASSERT_EQ(selector->getNumSelectedFiles(), 2u);
    EXPECT_EQ(selector->getSelectedFile(0), tree.dir / "b.3dl");
    EXPECT_EQ(selector->getSelectedFile(1), tree.dir / "c.cube");
    // No types were added, so no type is reported.
    EXPECT_EQ(selector->getSelectedFileExtension(), nullptr);
}

TEST_F(VstguiFileSelector, SavesATypedNameWithTheChosenType)
{
    Tree tree;
    Editor editor;
    auto selector = lut_export_selector(editor.frame, tree.dir.path());
    DialogScript script;
    script
        .thenDo([&](CModalDialog& d) {
            FileSelectorView* s = selector_of(d);
            EXPECT_EQ(d.getTitle(), "Export LUT");
            // A save dialog starts with the focus in the name field. Choose stays disabled until a
            // name is typed.
            EXPECT_EQ(d.getFrame()->getFocusView(), s->getNameField());  // ready for typing
            EXPECT_EQ(listed(d), (std::vector<std::string>{"/looks", "a.cube", "c.cube"}));
            EXPECT_FALSE(s->getChooseButton()->getMouseEnabled());
            type(d, "warm");
        })
        .thenDo([&](CModalDialog& d) {
            FileSelectorView* s = selector_of(d);
            EXPECT_EQ(s->getNameField()->getText(), "warm");
            EXPECT_TRUE(s->getChooseButton()->getMouseEnabled());
            d.getFrame()->render();
            lumivex_test::save_look(d.getFrame(), "file_selector_save");
            // The 3DL type, with the keys of the open list.
            click_view(d, s->getTypeMenu());
        })
        .then([&](CModalDialog& d) { return selector_of(d)->getTypeMenu()->isPopupOpen(); })
        .thenWait(std::chrono::milliseconds(300))  // faded in
        .thenDo([&](CModalDialog& d) {
            d.getFrame()->render();
            lumivex_test::save_look(d.getFrame(), "file_selector_type_menu");
            // In the open popup, Down moves to the 3DL entry and Return picks it, which closes the
            // popup and refilters the list.
            key(d, VK_DOWN);
            key(d, VK_RETURN);
        })
        .thenDo([&](CModalDialog& d) {
            EXPECT_EQ(listed(d), (std::vector<std::string>{"/looks", "b.3dl"}));
            // Back in the name field, Enter saves.
            click_view(d, selector_of(d)->getNameField());
            // End puts the caret after "warm", so "er" makes "warmer".
            key(d, VK_END);
            type(d, "er");
            key(d, VK_RETURN);
        });
    ASSERT_TRUE(selector->runModal());
    EXPECT_TRUE(script.finished());
    ASSERT_EQ(selector->getNumSelectedFiles(), 1u);
    EXPECT_EQ(selector->getSelectedFile(0), tree.dir / "warmer");  // the caller adds the extension
    EXPECT_EQ(selector->getSelectedFileExtension()->getDescription(), "3DL LUT");
}

TEST_F(VstguiFileSelector, ReplacingAFileAsksFirst)
{
    Tree tree;
    Editor editor;
    auto selector = lut_export_selector(editor.frame, tree.dir.path());
    int questions = 0;
    DialogScript script;
    script
        .thenDo([&](CModalDialog& d) {
            // Clicking a file while saving copies its name into the name field.
            click(d, row_point(d, row_of(d, "a.cube")));  // the list gives its name
        })
        .thenDo([&](CModalDialog& d) {
            EXPECT_EQ(selector_of(d)->getNameField()->getText(), "a.cube");
            click_view(d, selector_of(d)->getChooseButton());
        })
        .thenDo([&](CModalDialog& d) {
            // The question, over the selector.
            MessageBoxView* box = dynamic_cast<MessageBoxView*>(d.getFrame()->getView(0));
            ASSERT_NE(box, nullptr);
            ++questions;
            EXPECT_NE(box->getLines().front().find("already exists"), std::string::npos);
            EXPECT_TRUE(CModalDialog::running() == &d);
            d.getFrame()->render();
            lumivex_test::save_look(d.getFrame(), "file_selector_replace");
            // Button 1 answers no, which leaves the selector open for another try.
            click(d, centre(box->getButton(1)->getViewSize()));  // No
        })
        .thenDo([&](CModalDialog& d) {
            ASSERT_NE(selector_of(d), nullptr);  // still choosing
            click_view(d, selector_of(d)->getChooseButton());
        })
        .thenDo([&](CModalDialog& d) {
            MessageBoxView* box = dynamic_cast<MessageBoxView*>(d.getFrame()->getView(0));
            ASSERT_NE(box, nullptr);
            ++questions;
            // Button 0 answers yes, and the existing name becomes the result.
            click(d, centre(box->getButton(0)->getViewSize()));  // Yes
        });
    ASSERT_TRUE(selector->runModal());
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(selector->getSelectedFile(0), tree.dir / "a.cube");
    // The file still holds "old", so the selector only chose the name.
    EXPECT_EQ(read(tree.dir / "a.cube"), "old");  // the selector itself writes nothing
}

TEST_F(VstguiFileSelector, ChoosesAFolderByClickKeysAndPathLine)
{
    Tree tree;
    Editor editor;
    struct Run {
        std::function<void(DialogScript&)> steps;
        std::string chosen;
    };
    // Each run opens a fresh folder selector over the same editor, starting in the tree's top
    // folder, and must end with the folder given as chosen.
    const std::vector<Run> runs{
        {[&](DialogScript& s) {
             s.thenDo([&](CModalDialog& d) {
                  // In folder mode files are not listed, and the button reads Select Folder.
                  EXPECT_EQ(listed(d), std::vector<std::string>{"/looks"});  // folders only
                  EXPECT_EQ(selector_of(d)->getChooseButton()->getTitle(), "Select Folder");
                  d.getFrame()->render();
                  lumivex_test::save_look(d.getFrame(), "file_selector_folder");
                  click(d, row_point(d, 0));
              }).thenDo([&](CModalDialog& d) { click_view(d, selector_of(d)->getChooseButton()); });
         },
         tree.dir / "looks"},
        {[&](DialogScript& s) {
             // Down selects "looks", Enter opens it, Enter with nothing selected chooses it.
             s.thenDo([&](CModalDialog& d) {
                  // Down selects looks and Return opens it. In the next step nothing is selected,
                  // so Return chooses the open folder.
                  key(d, VK_DOWN);
                  key(d, VK_RETURN);
              }).thenDo([&](CModalDialog& d) {
                 EXPECT_EQ(listed(d), std::vector<std::string>{"/deep"});
                 key(d, VK_RETURN);
             });
         },
         tree.dir / "looks"},
        {[&](DialogScript& s) {
             // A path typed into the path line opens.
             s.thenDo([&](CModalDialog& d) {
                  click_view(d, selector_of(d)->getPathField());
                  // End leaves the existing path intact, so the typed suffix extends it to the
                  // deep folder. Return opens that folder.
                  key(d, VK_END);
                  type(d, "/looks/deep");
                  key(d, VK_RETURN);
              }).thenDo([&](CModalDialog& d) {
                 EXPECT_EQ(selector_of(d)->getFolder(), tree.dir / "looks/deep");
                 EXPECT_TRUE(listed(d).empty());
                 // deep is empty, and Choose takes the open folder itself.
                 click_view(d, selector_of(d)->getChooseButton());
             });
         },
         tree.dir / "looks/deep"},
    };
    for (const auto& run : runs) {
        auto selector = owned(CNewFileSelector::create(editor.frame, CNewFileSelector::kSelectDirectory));
        selector->setTitle("Select Folder with Theme");
        selector->setInitialDirectory(tree.dir.path());
        DialogScript script;
        run.steps(script);
        ASSERT_TRUE(selector->runModal());
        EXPECT_TRUE(script.finished());
        ASSERT_EQ(selector->getNumSelectedFiles(), 1u);
        EXPECT_EQ(selector->getSelectedFile(0), run.chosen);
    }
}

TEST_F(VstguiFileSelector, EscapeAndTheCloseButtonCancelAndTheLastFolderIsKept)
{
    Tree tree;
    Editor editor;
    // A choice in the tree makes it the place where the next selector opens.
    {
        auto selector = owned(CNewFileSelector::create(editor.frame, CNewFileSelector::kSelectDirectory));
        selector->setInitialDirectory(tree.dir / "looks");
        DialogScript script;
        // Return with nothing selected chooses looks, and that folder becomes where later
        // selectors open when they are given no initial directory.
        script.thenDo([&](CModalDialog& d) { key(d, VK_RETURN); });
        ASSERT_TRUE(selector->runModal());
    }
    // Escape and closing the window both cancel: runModal gives false and no files, while the
    // remembered folder stays looks.
    for (bool escape : {true, false}) {
        auto selector = owned(CNewFileSelector::create(editor.frame, CNewFileSelector::kSelectFile));
        DialogScript script;
        script.thenDo([&](CModalDialog& d) {
            EXPECT_EQ(selector_of(d)->getFolder(), tree.dir / "looks");
            if (escape)
                key(d, VK_ESCAPE);
            else
                test::user_close(window_of(d));
        });
        EXPECT_FALSE(selector->runModal());
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(selector->getNumSelectedFiles(), 0u);
    }
}

}  // namespace
