// The program's own folder, the source of every copy.
#include <gtest/gtest.h>

#include <cstring>

#include "installer/wide_text.h"
#include "platform/win32/files.h"
#include "platform/win32/win_error.h"
#include "tests/installer/plugdrop_fixture.h"

namespace zt1::plugdrop::testing {
namespace {

// A reader that answers as GetModuleFileNameW does for the given path.
module_path_reader reporting(std::u16string path)
{
    return [path](WCHAR* buffer, DWORD size) -> DWORD {
        // A path that fills the buffer, terminator included, is cut to size - 1 characters and
        // reported with ERROR_INSUFFICIENT_BUFFER and a return of size. For example, a
        // 260-character path into a 260-character buffer gives 259 characters and returns 260.
        if (path.size() >= size) {
            std::memcpy(buffer, path.data(), (size - 1) * sizeof(WCHAR));
            buffer[size - 1] = 0;
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return size;
        }
        std::memcpy(buffer, path.data(), path.size() * sizeof(WCHAR));
        buffer[path.size()] = 0;
        return DWORD(path.size());
    };
}

module_path_reader failing(DWORD error)
{
    // A failed call: returns 0 with the given error as the last error.
    return [error](WCHAR*, DWORD) -> DWORD {
        SetLastError(error);
        return 0;
    };
}

TEST(ModuleDirectory, FolderOfTheOwnPath)
{
    struct Case {
        std::u16string path, folder;
    };
    // Cases: a file at the root gives an empty folder, and a bare name with no separator comes
    // back unchanged. The last path is MAX_PATH - 1 characters, read whole; its only separator is
    // the first, so its folder is empty.
    const Case cases[] = {
        {u"/opt/plugdrop/bin/plugdrop", u"/opt/plugdrop/bin"},
        {u"/plugdrop", u""},
        {u"plugdrop", u"plugdrop"},
        {u"/opt/Pl\u00fcg \u65e5/plugdrop", u"/opt/Pl\u00fcg \u65e5"},
        {u"/" + std::u16string(MAX_PATH - 2, u'a'), u""},
    };
    for (const auto& c : cases) {
        std::wostringstream out;
        EXPECT_EQ(get_module_directory(out, reporting(c.path)), c.folder) << to_stream_text(c.path);
        // A successful lookup writes nothing to the stream.
        EXPECT_EQ(out.str(), L"");
    }
}

TEST(ModuleDirectory, UnreadableOwnPathIsReported)
{
    std::wostringstream filled;
    // One character more than MAX_PATH cannot be read whole. 122 is the number of
    // ERROR_INSUFFICIENT_BUFFER, and 2 is that of ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(get_module_directory(filled, reporting(u"/" + std::u16string(MAX_PATH, u'a'))), std::nullopt);
    EXPECT_EQ(filled.str(), L"GetModuleFileName failed:122\n");

    std::wostringstream failed;
    EXPECT_EQ(get_module_directory(failed, failing(ERROR_FILE_NOT_FOUND)), std::nullopt);
    EXPECT_EQ(failed.str(), L"GetModuleFileName failed:2\n");
}

TEST(ModuleDirectory, TheProgramsOwnFolder)
{
    std::wostringstream out;
    auto folder = get_module_directory(out, own_module_path_reader());
    ASSERT_TRUE(folder);
    // The real reader must agree with the kernel's link to this test binary.
    EXPECT_EQ(*folder, u16(std::filesystem::read_symlink("/proc/self/exe").parent_path().string()));
}

using OwnFolder = plugdrop_test;

TEST_F(OwnFolder, InstallWithoutOwnFolderCopiesNothing)
{
    fs::path a = make_folder("a");
    add_plugin_path("After Effects", "22.0", a.string());
    // Would be the source if the root folder stood in for the own folder.
    write_file(root() / "Lumivex.aex", "wrong source");

    // Both failure forms stop the install before the registry is read.
    for (auto reader : {failing(ERROR_ACCESS_DENIED), reporting(u"/" + std::u16string(MAX_PATH, u'a'))}) {
        auto broken = settings();
        broken.read_module_path = reader;
        auto result = run({u"Lumivex.aex"}, broken);
        // Compared only up to the last colon, since the error number differs per reader (5 and
        // 122).
        EXPECT_EQ(result.out.substr(0, result.out.rfind(L':') + 1),
                  banner + L"Starting in Installer mode\nGetModuleFileName failed:");
        EXPECT_EQ(result.out.find(L"Detected"), std::wstring::npos);
        EXPECT_EQ(result.exit_code, exit_operation_failed);
        EXPECT_TRUE(fs::is_empty(a));
    }
}

TEST_F(OwnFolder, UninstallNeedsNoOwnFolder)
{
    fs::path a = make_folder("a");
    add_plugin_path("After Effects", "22.0", a.string());
    write_file(a / "Lumivex.aex", "plug-in");

    auto broken = settings();
    // The failure is printed, yet the uninstall goes on and still ends with 0.
    broken.read_module_path = failing(ERROR_ACCESS_DENIED);
    auto result = run({u"Lumivex.aex", u"-uninstall"}, broken);
    EXPECT_EQ(result.out, banner +
                              L"Starting in Uninstaller mode\n"
                              L"GetModuleFileName failed:5\n"
                              L"Detected After Effects Versions: [\"22.0\"]\n"
                              L"Detected Premiere Pro Versions: []\n"
                              L"Detected Plugin Locations: {\"" +
                              wide(a.string()) + L"\"}\n" + L"Uninstalling Lumivex.aex from " + wide(a.string()) +
                              L" success\n");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_FALSE(fs::exists(a / "Lumivex.aex"));
}

}  // namespace
}  // namespace zt1::plugdrop::testing
