#pragma once
// One APPDATA for the whole test program. The product makes the presets
// folder once per process and keeps its path, so a test with an APPDATA of
// its own would leave the next test saving into a folder already removed.
// Each test starts with the shared folder emptied and only the presets
// folder made again, in the place the kept path names.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/scoped_temp_folder.h"

namespace zt1::test {

// The folder, with APPDATA pointed at it (again: a test may have moved it).
inline const scoped_temp_folder& shared_appdata_folder()
{
    static const scoped_temp_folder folder;
    ::setenv("APPDATA", folder.path().c_str(), 1);
    return folder;
}

// Under the app-data folder: app-data + "Plugin Presets" + the component's name.
inline constexpr const char* presets_folder_under_appdata = "Zentaro/Plugin Presets/Lumivex";

// Removes everything under the shared folder, then makes the presets folder.
inline const scoped_temp_folder& empty_shared_appdata()
{
    namespace fs = std::filesystem;
    const scoped_temp_folder& folder = shared_appdata_folder();
    std::error_code ignored;
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder.path(), ignored)) entries.push_back(entry.path());
    for (const fs::path& entry : entries) fs::remove_all(entry, ignored);
    fs::create_directories(folder / presets_folder_under_appdata, ignored);
    return folder;
}

}  // namespace zt1::test
