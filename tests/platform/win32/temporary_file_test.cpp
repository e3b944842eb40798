// Temporary files of writes renamed into place, and CopyFileA through one:
// short fixed-length names beside the target, so any target name that fits
// can be written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/files.h"
#include "platform/win32/temporary_file.h"
#include "tests/support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace zt1::win32;

// Returns bare file names, so the tests can compare what the folder holds without building paths.
std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

TEST(TemporaryFile, NewShortAndDistinctFilesBesideTheTargetFromManyThreads)
{
    zt1::test::scoped_temp_folder folder;
    // The 200-character target name does not change the length of the temporary names.
    const std::string target = folder / std::string(200, 't');
    std::mutex mutex;
    std::set<std::string> made;
    std::vector<std::thread> threads;
    // 4 threads each make 250 files, so a set of 1000 shows that no name repeated, even across
    // threads.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                std::string temporary;
                const int fd = create_temporary_beside(target, 0600, temporary);
                // An ASSERT inside the lambda only returns from the lambda, which ends that
                // thread's loop.
                ASSERT_GE(fd, 0) << std::strerror(errno);
                ::close(fd);
                // The set is shared by the threads, so each insert is made under the mutex.
                std::lock_guard lock(mutex);
                made.insert(temporary);
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(made.size(), 1000u);
    for (const std::string& path : made) {
        EXPECT_EQ(fs::path(path).parent_path().string(), folder.path());
        const std::string name = fs::path(path).filename().string();
        EXPECT_EQ(name.size(), temporary_name_length);
        EXPECT_TRUE(is_temporary_name(name)) << name;
    }
    // Each temporary file is closed but not removed, so the folder holds exactly those 1000 and no
    // target.
    EXPECT_EQ(names_in(folder.path()).size(), 1000u);
}

TEST(TemporaryFile, CopyFileWritesEveryTargetNameThatFits)
{
    zt1::test::scoped_temp_folder folder;
    const std::string from = folder / "from";
    std::ofstream(from, std::ios::binary) << "the bytes";
    // This is the longest file name the folder's file system accepts.
    const long name_max = ::pathconf(folder.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(name_max, 0);
    for (const std::size_t length : {std::size_t{1}, static_cast<std::size_t>(name_max)}) {
        SCOPED_TRACE(length);
        const std::string to = folder / std::string(length, 'c');
        // TRUE makes the copy fail if the target already exists, and FALSE lets it replace the
        // target.
        ASSERT_TRUE(CopyFileA(from.c_str(), to.c_str(), TRUE));
        std::ifstream in(to, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the bytes");
        EXPECT_FALSE(CopyFileA(from.c_str(), to.c_str(), TRUE)) << "exists";
        EXPECT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE)) << "replaced";
        // Only "from" and the target remain, so the copy removed its temporary file.
        EXPECT_EQ(names_in(folder.path()).size(), 2u) << "no temporary file left";
        fs::remove(to);
    }
    const std::string too_long = folder / std::string(static_cast<std::size_t>(name_max) + 1, 'c');
    // One character past the limit fails, and the folder is left with only "from".
    EXPECT_FALSE(CopyFileA(from.c_str(), too_long.c_str(), FALSE));
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"from"});
}

}  // namespace
