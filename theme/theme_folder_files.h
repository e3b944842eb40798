#pragma once
// Files named by a theme folder's theme.json. The folder may come from a
// third party, so a name is only followed where it stays inside the folder
// and leads to a regular file, and reads are capped.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zt1 {

inline constexpr std::uint64_t theme_folder_file_limit = 64ull * 1024 * 1024;

enum class folder_file_read { ok, not_opened, empty, too_large, read_failed };

// Opens without following into a FIFO or device: anything but a regular
// file is not_opened.
folder_file_read read_regular_file(const std::filesystem::path& path, std::uint64_t limit, std::vector<char>& out);

// The resolved path of name within folder; empty for an absolute name, a
// name whose resolved path (symbolic links followed) leaves the folder, a
// missing file and anything but a regular file.
std::optional<std::filesystem::path> resolve_inside_folder(const std::filesystem::path& folder,
                                                           const std::string& name);

}  // namespace zt1
