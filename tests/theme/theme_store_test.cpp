/*
 * Checks how lumivex_vault keeps themes in its appdata store folder and reads them back.
 * store_theme_in_appdata writes one file per uid, and fill_theme_collection_from_appdata rebuilds
 * the collection from whatever the folder holds. get_theme_collection hands out one shared
 * collection, which always keeps the built-in default theme of uid 1. Most tests make their own
 * appdata folder through the fixture, so the store path the vault resolves points into a temporary
 * place. sample_theme builds reproducible themes from seeded tables, so a stored theme and a read
 * theme can be compared bit for bit in r, g and b.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

#include <unistd.h>

#include "tests/support/file_size_limit.h"
#include "tests/theme/theme_folder_fixture.h"
#include "tests/theme/theme_test_tables.h"
#include "theme/lumivex_theme_file_serializer_v1.h"
#include "theme/lumivex_vault.h"

using namespace zt1;
using serializer = lumivex_theme_file_serializer_v1;

namespace {

// The theme has version 4 and a five-byte background with an embedded NUL, so it only round-trips
// if the background is kept as raw bytes. It has two anchors at angles 30 and 190 and, unless post
// is false, a post-processing table. Seeds uid, uid + 1 and uid + 2 make the three tables differ
// from each other, yet repeat for the same uid.
std::shared_ptr<lumivex_theme_v1> sample_theme(std::uint32_t uid, const std::string& name, bool post = true)
{
    auto theme = std::make_shared<lumivex_theme_v1>(name, 4, uid);
    theme->set_background_data(std::vector<char>{'p', 'n', 'g', '\0', 'x'});
    theme->add_anchor_lut(test::random_table(uid), 30.0f);
    theme->add_anchor_lut(test::random_table(uid + 1), 190.0f);
    if (post) theme->set_post_processing_lut(test::random_table(uid + 2));
    return theme;
}

// Writes through the serializer and not through the vault, so files with any name can be placed in
// the store folder. A failed ASSERT_TRUE in this void helper returns only from the helper, not
// from the calling test.
void write_theme_file(const std::string& path, const lumivex_theme_v1& theme)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(serializer::write_theme_to_file(theme, path));
}

}  // namespace

TEST(ThemeStore, StoreThenFillGivesTheSameTheme)
{
    test::appdata_folder appdata;
    // The fixture's folder must be the path the vault resolves, otherwise the stores below would
    // not land in the temporary folder.
    EXPECT_EQ(lumivex_vault::get_lumivex_appdata_folder_path(), std::filesystem::path(appdata.store()));
    const auto theme = sample_theme(0xa1b2, "Stored");
    ASSERT_TRUE(lumivex_vault::store_theme_in_appdata(theme));
    // The name is theme_ plus the uid as eight lowercase hex digits: 0xa1b2 gives
    // theme_0000a1b2.lvx.
    EXPECT_TRUE(std::filesystem::is_regular_file(appdata.store() + "/theme_0000a1b2.lvx"));
    // A single folder entry means no other file, such as one written on the way to the final name,
    // stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(appdata.store()), {}), 1) << "temporary file left";

    lumivex_vault vault;
    vault.fill_theme_collection_from_appdata();
    const auto read = vault.get_theme_collection()->get_theme_by_uid(0xa1b2);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->get_name(), "Stored");
    EXPECT_EQ(read->get_version(), 4u);
    EXPECT_EQ(std::vector<char>(read->get_background_raw_data(),
                                read->get_background_raw_data() + read->get_background_raw_data_length()),
              (std::vector<char>{'p', 'n', 'g', '\0', 'x'}));
    const auto anchors = read->get_luts();
    ASSERT_EQ(anchors.size(), 2u);
    EXPECT_EQ(anchors[1].angle, 190.0f);
    // The check needs r, g and b bitwise equal to the written table and alpha exactly 1 in the
    // read one.
    EXPECT_TRUE(test::rgb_identical_alpha_one(*theme->get_luts()[1].lut, *anchors[1].lut));
    ASSERT_TRUE(read->get_post_processing_lut());
    EXPECT_TRUE(test::rgb_identical_alpha_one(*theme->get_post_processing_lut(), *read->get_post_processing_lut()));

    // Storing again replaces the file; an empty pointer stores nothing.
    ASSERT_TRUE(lumivex_vault::store_theme_in_appdata(sample_theme(0xa1b2, "Renamed", false)));
    // Filling again must replace the collection's entry for the same uid with the second file's
    // name.
    vault.fill_theme_collection_from_appdata();
    EXPECT_EQ(vault.get_theme_collection()->get_theme_by_uid(0xa1b2)->get_name(), "Renamed");
    EXPECT_FALSE(lumivex_vault::store_theme_in_appdata(nullptr));
}

TEST(ThemeStore, FillReadsEveryDotLvxFileByContent)
{
    test::appdata_folder appdata;
    const std::string store = appdata.store();
    // abc.lvx carries no uid in its name yet yields uid 5, so the uid comes from the file's
    // content.
    write_theme_file(store + "/abc.lvx", *sample_theme(5, "By content"));
    // The extension check is case sensitive: .LVX is not read.
    write_theme_file(store + "/theme_00000006.LVX", *sample_theme(6, "Upper case"));
    // A name ending in .lvx~ or .tmp is skipped, so partial downloads and partial stores never
    // enter the collection.
    write_theme_file(store + "/theme_00000007.lvx~", *sample_theme(7, "Download in progress"));
    write_theme_file(store + "/.theme_00000008.lvx.123.tmp", *sample_theme(8, "Store in progress"));
    // A damaged file, a folder named .lvx and a link to an endless device must each be passed over
    // without ending the fill.
    appdata.write("Zentaro/Lumivex/broken.lvx", "1vxl but not a theme");
    std::filesystem::create_directory(store + "/folder.lvx");
    std::filesystem::create_symlink("/dev/zero", store + "/device.lvx");

    lumivex_vault vault;
    vault.fill_theme_collection_from_appdata();
    const auto names = vault.get_theme_collection()->get_theme_names_with_uid();
    std::set<std::uint32_t> uids;
    for (const auto& [uid, name] : names) uids.insert(uid);
    EXPECT_TRUE(uids.count(5));
    EXPECT_FALSE(uids.count(6));
    EXPECT_FALSE(uids.count(7));
    EXPECT_FALSE(uids.count(8));
    // The built-in default theme stays beside the stored ones.
    ASSERT_TRUE(vault.get_theme_collection()->get_default_theme());
    EXPECT_EQ(vault.get_theme_collection()->get_default_theme()->get_uuid(), 1u);
}

TEST(ThemeStore, NoAppdataFolderMeansNoStore)
{
    test::scoped_temp_folder cwd;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(cwd.path());
    // With APPDATA, XDG_DATA_HOME and HOME all unset there is nothing to derive a store path from.
    // The empty current folder shows whether the vault fell back to a relative path.
    unsetenv("APPDATA");
    unsetenv("XDG_DATA_HOME");
    // HOME is copied before unsetenv so it can be put back at the end.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("HOME");

    EXPECT_TRUE(lumivex_vault::get_lumivex_appdata_folder_path().empty());
    EXPECT_FALSE(lumivex_vault::store_theme_in_appdata(sample_theme(9, "Nowhere")));
    lumivex_vault vault;
    vault.fill_theme_collection_from_appdata();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cwd.path()), {}), 0) << "wrote into the current folder";

    // The working folder and HOME are put back so later tests see the usual environment.
    std::filesystem::current_path(previous);
    if (!home.empty()) setenv("HOME", home.c_str(), 1);
}

TEST(ThemeStore, UnusableStoreFolderFailsQuietly)
{
    test::appdata_folder appdata;
    // A plain file stands where the store folder would be made, so the folder can be neither
    // created nor listed. The store must return false, and the fill must return without throwing.
    appdata.write("Zentaro/Lumivex", "a file where the folder belongs");
    EXPECT_FALSE(lumivex_vault::store_theme_in_appdata(sample_theme(3, "Blocked")));
    lumivex_vault vault;
    vault.fill_theme_collection_from_appdata();  // no throw
    EXPECT_FALSE(vault.get_theme_collection()->get_theme_by_uid(3));
}

TEST(ThemeStore, AFailedStoreKeepsTheOldFile)
{
    test::appdata_folder appdata;
    ASSERT_TRUE(lumivex_vault::store_theme_in_appdata(sample_theme(4, "Old")));
    const std::string path = appdata.store() + "/theme_00000004.lvx";
    const std::string before = test::read_all(path);

    // A file size limit stands in for a full disk.
    bool stored = true;
    {
        // While this object lives, a write that grows a file past 100000 bytes fails. The block
        // ends the limit before the checks below.
        const test::file_size_limit full_disk(100000);
        stored = lumivex_vault::store_theme_in_appdata(sample_theme(4, "New"));
    }

    EXPECT_FALSE(stored);
    // A failed store must leave the earlier file byte for byte as it was, and leave no second file
    // beside it.
    EXPECT_TRUE(test::read_all(path) == before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(appdata.store()), {}), 1);
}

TEST(ThemeStore, CollectionIsMadeOnceAcrossThreads)
{
    test::appdata_folder appdata;
    lumivex_vault vault;
    std::vector<std::shared_ptr<lumivex_theme_collection_v1>> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&vault, &seen, i] { seen[i] = vault.get_theme_collection(); });
    for (std::thread& t : threads) t.join();
    for (const auto& c : seen) EXPECT_EQ(c, seen[0]);
    ASSERT_TRUE(seen[0]);
    EXPECT_EQ(seen[0]->get_default_theme()->get_uuid(), 1u);

    // Moving hands the collection over; the moved-from store starts afresh.
    lumivex_vault moved(std::move(vault));
    // The moved-to vault keeps the same collection pointer. The moved-from one builds a different
    // collection when asked again.
    EXPECT_EQ(moved.get_theme_collection(), seen[0]);
    EXPECT_NE(vault.get_theme_collection(), seen[0]);  // NOLINT(bugprone-use-after-move)
    // get_lumivex_vault returns the same instance on every call.
    EXPECT_EQ(get_lumivex_vault(), get_lumivex_vault());
}

TEST(ThemeStore, TimestampIsCtimeText)
{
    // "Wed Jun  5 21:49:08 1993": weekday, month, day padded with a space, time, year.
    const std::string stamp = lumivex_vault::get_current_timestamp();
    // 24 characters is the ctime layout without its trailing newline.
    ASSERT_EQ(stamp.size(), 24u) << stamp;
    const std::string weekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    EXPECT_NE(std::find(std::begin(weekdays), std::end(weekdays), stamp.substr(0, 3)), std::end(weekdays)) << stamp;
    const std::string months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    EXPECT_NE(std::find(std::begin(months), std::end(months), stamp.substr(4, 3)), std::end(months)) << stamp;
    const auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(stamp[i])) != 0; };
    // Position 8 is the tens digit of the day, which is a space for days 1 to 9.
    EXPECT_TRUE(stamp[8] == ' ' || digit(8)) << stamp;
    // The digit positions are the rest of the day (9), hours (11, 12), minutes (14, 15), seconds
    // (17, 18) and the four-digit year (20 to 23).
    for (std::size_t i : {9u, 11u, 12u, 14u, 15u, 17u, 18u, 20u, 21u, 22u, 23u}) EXPECT_TRUE(digit(i)) << stamp;
    for (std::size_t i : {3u, 7u, 10u, 19u}) EXPECT_EQ(stamp[i], ' ') << stamp;
    EXPECT_EQ(stamp[13], ':');
    EXPECT_EQ(stamp[16], ':');
}
