/*
 * Lists folders and builds paths for the file selector with std::filesystem, always asking for
 * error codes so that failures come back as false or a fallback path instead of exceptions. read
 * collects the folders and the matching files and sorts them with nameLess. normalize gives the
 * absolute, separator-trimmed form that parentOf and homeFolder rely on.
 */
#include "platform/vstgui/folder_listing.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace VSTGUI {

namespace fs = std::filesystem;

namespace {

// ASCII only: the bytes of multi-byte UTF-8 characters pass through unchanged, so case is ignored
// for A to Z alone.
std::string lower(std::string text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool nameLess(const FolderEntry& a, const FolderEntry& b) {
    if (a.isFolder != b.isFolder) return a.isFolder;
    const std::string la = lower(a.name), lb = lower(b.name);
    // Folders come before files. Names that differ only in case fall back to plain byte order, so
    // "A" sorts before "a" and the order stays strict.
    return la != lb ? la < lb : a.name < b.name;
}

bool hasExtension(const std::string& name, const std::vector<std::string>& extensions) {
    if (extensions.empty()) return true;
    const std::string n = lower(name);
    for (const auto& e : extensions) {
        std::string suffix(1, '.');
        suffix += lower(e);
        // The name must be longer than the suffix: "Photo.PNG" matches "png" through ".png", but a
        // bare ".png" would not.
        if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) return true;
    }
    return false;
}

}  // namespace

bool FolderListing::read(const std::string& folder, bool withFiles, const std::vector<std::string>& extensions,
                         std::vector<FolderEntry>& out) {
    out.clear();
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, ec);
    if (ec) return false;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        // An error while stepping ends the listing early, but what was read so far is still sorted
        // and returned with true.
        if (ec) break;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code kind;
        // A failed check makes is_directory return false, so the entry is then treated as a file.
        const bool folderEntry = it->is_directory(kind);  // links to folders count as folders
        if (folderEntry) {
            out.push_back({name, true});
        } else if (withFiles && hasExtension(name, extensions)) {
            out.push_back({name, false});
        }
    }
    std::sort(out.begin(), out.end(), nameLess);
    return true;
}

std::string FolderListing::normalize(const std::string& path, const std::string& base) {
    fs::path p(path.empty() ? base : path);
    if (p.is_relative()) p = fs::path(base) / p;
    // For example, "/home/u/../x/" becomes "/home/x/" and then loses its trailing separator below;
    // the root alone stays "/".
    std::string text = p.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text.empty() ? "/" : text;
}

std::string FolderListing::parentOf(const std::string& folder) {
    const std::string f = normalize(folder);
    const auto slash = f.find_last_of('/');
    // The root and top-level folders both give "/", because "/home" has its only slash at position
    // 0.
    return slash == 0 || slash == std::string::npos ? "/" : f.substr(0, slash);
}

std::string FolderListing::join(const std::string& folder, const std::string& name) {
    // "/" plus "etc" gives "/etc" without a doubled separator.
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool FolderListing::isFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(fs::path(path), ec);
}

bool FolderListing::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::path(path), ec);
}

std::string FolderListing::homeFolder() {
    // HOME counts only when it is an absolute path to an existing folder.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/' && isFolder(home)) return normalize(home);
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    return ec ? "/" : normalize(current.string());
}

}  // namespace VSTGUI
