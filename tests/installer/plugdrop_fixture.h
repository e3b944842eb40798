#pragma once
// Shared set-up of the installer tests: a temporary folder holding a
// registry folder with the hosts' keys, plug-in folders and the program's
// own folder, and runs of plugdrop with captured output.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "installer/plugdrop.h"
#include "platform/win32/registry.h"
#include "tests/support/scoped_temp_folder.h"

namespace zt1::plugdrop::testing {

namespace fs = std::filesystem;

struct run_result {
    std::wstring out;
    std::wstring err;
    int exit_code = -1;
};

class plugdrop_test : public ::testing::Test {
protected:
    plugdrop_test() : root_(temp_.path())
    {
        fs::create_directories(registry_folder());
        fs::create_directories(own_folder());
    }

    const fs::path& root() const { return root_; }
    fs::path registry_folder() const { return root_ / "registry"; }
    // Where the program "lives": the source of the copies.
    fs::path own_folder() const { return root_ / "bin"; }

    // A folder under the temporary root, created.
    fs::path make_folder(const std::string& name) const
    {
        fs::path folder = root_ / name;
        fs::create_directories(folder);
        return folder;
    }

    static void write_file(const fs::path& path, const std::string& content);
    static std::string read_file(const fs::path& path);

    // HKEY_LOCAL_MACHINE\SOFTWARE\Adobe\<host>\<version>, created without values.
    void add_version(const std::string& host, const std::string& version) const;
    // The version key with "CommonPluginInstallPath" as REG_SZ.
    void add_plugin_path(const std::string& host, const std::string& version, const std::string& path) const;
    // The version key with "CommonPluginInstallPath" of another type.
    void add_dword_plugin_path(const std::string& host, const std::string& version, DWORD value) const;

    run_settings settings() const;
    // The own path as GetModuleFileNameW would give it, for own_folder().
    std::u16string own_path() const;

    run_result run(const std::vector<std::u16string>& arguments) const { return run(arguments, settings()); }
    static run_result run(const std::vector<std::u16string>& arguments, const run_settings& settings);

private:
    HKEY create_version_key(const std::string& host, const std::string& version) const;

    zt1::test::scoped_temp_folder temp_;
    fs::path root_;
};

// UTF-8 text as the wide streams hold it.
std::wstring wide(const std::string& utf8);
// A path as the program's arguments and registry values hold it.
std::u16string u16(const std::string& utf8);

// The lines every run starts with.
inline const std::wstring banner = L"Zentaro AEX plugdrop/Uninstaller\n";

}  // namespace zt1::plugdrop::testing
