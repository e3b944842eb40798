#pragma once
#include <string>
#include <vector>

namespace VSTGUI {

// One entry of a folder as the file selector lists it.
struct FolderEntry {
    std::string name;
    bool isFolder = false;
    friend bool operator==(const FolderEntry&, const FolderEntry&) = default;
};

// Reading folders for the file selector, on the real file system ("/"
// separated UTF-8 paths).
struct FolderListing {
    // The entries of `folder`: subfolders first, then files, each group in
    // name order ignoring case; hidden entries (a leading dot) left out.
    // Files only with `withFiles`, and then only those whose extension is
    // one of `extensions` (without dot, any case; empty: every file). False
    // when the folder cannot be read.
    static bool read(const std::string& folder, bool withFiles, const std::vector<std::string>& extensions,
                     std::vector<FolderEntry>& out);
    // An absolute path without "." and ".." parts or a trailing separator;
    // relative paths are taken from `base`.
    static std::string normalize(const std::string& path, const std::string& base = "/");
    // The folder above; the root stays the root.
    static std::string parentOf(const std::string& folder);
    static std::string join(const std::string& folder, const std::string& name);
    static bool isFolder(const std::string& path);
    static bool exists(const std::string& path);
    // The user's home folder, else the current one, else the root.
    static std::string homeFolder();
};

}  // namespace VSTGUI
