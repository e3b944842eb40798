// Moving a written file into a name only while the name is free, through
// renameat2 and through the hard-link form used where renameat2 refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/scoped_temp_folder.h"
#include "theme/rename_without_replacing.h"
#include "theme/replace_file.h"

namespace {

namespace fs = std::filesystem;
using zt1::test::scoped_temp_folder;

// Returns the folder's entry names sorted, so whole listings can be compared.
std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs each move function against each kind of thing already at the target name, then against a
// missing source.
TEST(RenameWithoutReplacing, MovesIntoAFreeNameAndLeavesATakenOneAlone)
{
    const struct {
        const char* how;
        std::function<int(const std::string&, const std::string&)> move;
    } ways[] = {
        {"renameat2", zt1::rename_without_replacing},
        {"hard link", zt1::link_without_replacing},
    };
    // What stands at the target's name before the move.
    const struct {
        const char* what;
        std::function<void(const scoped_temp_folder&)> make;
        int error;
    } targets[] = {
        {"nothing", [](const scoped_temp_folder&) {}, 0},
        {"a file", [](const scoped_temp_folder& f) { f.write("to", "theirs"); }, EEXIST},
        {"a dangling link", [](const scoped_temp_folder& f) { fs::create_symlink(f / "gone", f / "to"); }, EEXIST},
        {"a folder", [](const scoped_temp_folder& f) { fs::create_directory(f / "to"); }, EEXIST},
    };
    // A fresh folder for each pairing, so one case leaves nothing behind for the next.
    for (const auto& way : ways) {
        for (const auto& target : targets) {
            SCOPED_TRACE(std::string(way.how) + ", " + target.what);
            const scoped_temp_folder folder;
            folder.write("from", "ours");
            target.make(folder);
            // symlink_status doesn't follow links, so the dangling link is seen as a link, not as
            // "not found".
            const fs::file_status before = fs::symlink_status(folder / "to");

            // The move functions report 0 or an errno value as their return, not through errno.
            EXPECT_EQ(way.move(folder / "from", folder / "to"), target.error);
            if (target.error == 0) {
                EXPECT_EQ(zt1::test::read_all(folder / "to"), "ours");
                EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"to"}) << "the source name is gone";
            } else {
                // On refusal, whatever held the name keeps its type and, for a file, its bytes.
                EXPECT_EQ(fs::symlink_status(folder / "to").type(), before.type());
                if (fs::is_regular_file(before)) {
                    EXPECT_EQ(zt1::test::read_all(folder / "to"), "theirs");
                }
                EXPECT_EQ(zt1::test::read_all(folder / "from"), "ours") << "the source stays for the caller";
            }
        }
        // Moving a source that doesn't exist yields ENOENT and creates nothing, not even the
        // target.
        const scoped_temp_folder folder;
        EXPECT_EQ(way.move(folder / "missing", folder / "to"), ENOENT) << way.how;
        EXPECT_TRUE(names_in(folder.path()).empty()) << way.how;
    }
}

// write_new_file hands the callback a stream and reports written, exists or not_written.
TEST(WriteNewFile, WritesAFreeNameAndAnswersExistsForATakenOneWithNothingLeftBehind)
{
    const scoped_temp_folder folder;
    const auto ours = [](std::ostream& out) { return static_cast<bool>(out << "ours"); };

    EXPECT_EQ(zt1::write_new_file(folder / "a.json", ours), zt1::new_file_result::written);
    EXPECT_EQ(zt1::test::read_all(folder / "a.json"), "ours");

    folder.write("b.json", "theirs");
    EXPECT_EQ(zt1::write_new_file(folder / "b.json", ours), zt1::new_file_result::exists);
    EXPECT_EQ(zt1::test::read_all(folder / "b.json"), "theirs");

    // A name taken while the bytes are written, after any check a caller made.
    const auto taken_meanwhile = [&folder](std::ostream& out) {
        // Takes the name from inside the writer, after write_new_file has started, so only a final
        // no-replace step can notice it.
        folder.write("c.json", "theirs");
        return static_cast<bool>(out << "ours");
    };
    EXPECT_EQ(zt1::write_new_file(folder / "c.json", taken_meanwhile), zt1::new_file_result::exists);
    EXPECT_EQ(zt1::test::read_all(folder / "c.json"), "theirs");

    // A writer returning false yields not_written.
    EXPECT_EQ(zt1::write_new_file(folder / "d.json", [](std::ostream&) { return false; }),
              zt1::new_file_result::not_written);
    // A missing parent folder also yields not_written.
    EXPECT_EQ(zt1::write_new_file(folder / "no folder/e.json", ours), zt1::new_file_result::not_written);

    // Only a, b and c exist at the end: the failed writes left no file, neither under their own
    // name nor under any temporary name.
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"a.json", "b.json", "c.json"}));
}

}  // namespace
