/*
 * Keeps one registry hive as an in-memory tree of keys and values, and moves it to and from a
 * line-oriented text file. load_hive rebuilds the tree from a magic line followed by "K <path>"
 * lines, each of which opens a key, and "V <name> <type> <data>" lines, which add values to the
 * last key opened. save_hive writes the same form depth-first into a temporary file and renames it
 * over the hive. Names, paths and data are hex-encoded so spaces and backslashes survive the
 * whitespace split. hive_lock serializes processes through a separate .lock file, but neither
 * load_hive nor save_hive takes it itself.
 */
#include "platform/win32/registry_hive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win32/temporary_file.h"
#include "platform/win32/threads.h"
#include "platform/win32/win_error.h"

namespace zt1::win32::registry {

namespace {

// Must be the exact first line of the file; any other first line makes load_hive return
// ERROR_BADDB.
constexpr const char* file_magic = "LUMIVEX-REGISTRY 1";

// Folds ASCII only: bytes outside A-Z, UTF-8 bytes included, compare exactly, so same_name ignores
// case only for ASCII letters.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string hex(const void* data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // Lowercase hex, two digits per byte, high nibble first: "Ab" (0x41 0x62) becomes "4162".
        out.push_back(digits[p[i] >> 4]);
        out.push_back(digits[p[i] & 15]);
    }
    return out;
}

// The inverse of hex, plus the "-" marker for empty. It accepts only an even length and lowercase
// digits, so text written by hex round-trips and anything else is refused; on false, out may hold
// bytes decoded before the bad digit.
bool unhex(const std::string& text, std::vector<BYTE>& out) {
    if (text == "-") {
        out.clear();
        return true;
    }
    if (text.size() % 2 != 0) return false;
    out.resize(text.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = text[i * 2 + k];
            int d;
            if (c >= '0' && c <= '9') {
                d = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                d = c - 'a' + 10;
            } else {
                return false;
            }
            v = v * 16 + d;
        }
        out[i] = static_cast<BYTE>(v);
    }
    return true;
}

// An empty field would vanish when load_hive splits the line on whitespace, so it is written as
// "-", which unhex turns back into nothing.
std::string field(const std::string& text) { return text.empty() ? "-" : hex(text.data(), text.size()); }

void write_key(std::ostream& out, const key& k, const std::string& path) {
    out << "K " << field(path) << "\n";
    for (const auto& v : k.values) {
        out << "V " << field(v.name) << " " << v.type << " "
            << (v.data.empty() ? "-" : hex(v.data.data(), v.data.size())) << "\n";
    }
    // Parents are written before their children, so each K line's values follow their own key. The
    // root's path is empty and appears as "K -"; top-level children get their bare name as path.
    for (const auto& child : k.subkeys) write_key(out, *child, path.empty() ? child->name : path + "\\" + child->name);
}

// Walks a backslash-separated path from root, reusing levels whose names match case-insensitively
// and creating missing ones. For example, "Software\App" finds an existing "software" and adds
// "App" under it; an empty path yields root itself.
key* make_path(key& root, const std::string& path) {
    key* k = &root;
    if (path.empty()) return k;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = path.find('\\', start);
        const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        key* next = k->find_subkey(part);
        if (next == nullptr) {
            k->subkeys.push_back(std::make_unique<key>());
            next = k->subkeys.back().get();
            next->name = part;
        }
        k = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return k;
}

}  // namespace

bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

key* key::find_subkey(const std::string& child) {
    for (auto& k : subkeys) {
        if (same_name(k->name, child)) return k.get();
    }
    return nullptr;
}

value* key::find_value(const std::string& value_name) {
    for (auto& v : values) {
        if (same_name(v.name, value_name)) return &v;
    }
    return nullptr;
}

// flock blocks until the lock is granted. The lock sits on a separate .lock file because save_hive
// replaces the hive file by rename, and a lock on the replaced file would not be seen by processes
// opening the new one.
hive_lock::hive_lock(const std::string& hive_file, bool exclusive) {
    std::error_code ignored;
    // The folder may not exist on first use; a failure here surfaces as open failing and ok()
    // returning false.
    std::filesystem::create_directories(std::filesystem::path(hive_file).parent_path(), ignored);
    const std::string lock_file = hive_file + ".lock";
    fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // If open or flock fails, fd_ ends as -1 and ok() is false, so callers must check ok() before
    // relying on the lock.
    if (fd_ >= 0 && ::flock(fd_, exclusive ? LOCK_EX : LOCK_SH) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

hive_lock::~hive_lock() {
    // Closing the descriptor releases the flock.
    if (fd_ >= 0) ::close(fd_);
}

DWORD load_hive(const std::string& hive_file, key& root) {
    // Emptying root first makes a missing file an empty tree. On ERROR_BADDB, root holds whatever
    // was read before the bad line.
    root.values.clear();
    root.subkeys.clear();
    std::error_code error;
    // A missing file is not an error, but a failure of the existence check itself is reported as a
    // read failure.
    if (!std::filesystem::exists(hive_file, error)) return error ? ERROR_CANTREAD : ERROR_SUCCESS;
    std::ifstream in(hive_file, std::ios::binary);
    if (!in) return ERROR_CANTREAD;
    std::string line;
    if (!std::getline(in, line) || line != file_magic) return ERROR_BADDB;
    key* current = &root;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag, a;
        // A blank line gives an empty tag and an empty field; unhex accepts the empty field, and
        // the final branch skips the line.
        fields >> tag >> a;
        std::vector<BYTE> bytes;
        if (!unhex(a, bytes)) return ERROR_BADDB;
        std::string text(bytes.begin(), bytes.end());
        if (tag == "K") {
            // Later V lines attach to the key this line names; make_path creates it and any
            // missing parents.
            current = make_path(root, text);
        } else if (tag == "V") {
            DWORD type = 0;
            std::string data;
            if (!(fields >> type >> data)) return ERROR_BADDB;
            value v;
            v.name = text;
            v.type = type;
            if (!unhex(data, v.data)) return ERROR_BADDB;
            current->values.push_back(std::move(v));
        } else if (!tag.empty()) {
            return ERROR_BADDB;
        }
    }
    return ERROR_SUCCESS;
}

DWORD save_hive(const std::string& hive_file, const key& root) {
    std::ostringstream out;
    out << file_magic << "\n";
    write_key(out, root, "");
    const std::string text = out.str();
    std::string temporary;
    // The temporary file is made in the hive's own folder, so the rename below stays on one
    // filesystem and replaces the hive in one step.
    const int fd = create_temporary_beside(hive_file, 0600, temporary);
    if (fd < 0) return win32_error_from_errno(errno);
    std::size_t written = 0;
    // write may store less than asked, so the loop continues until all of the text is out.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            return win32_error_from_errno(error);
        }
        written += static_cast<std::size_t>(n);
    }
    // fsync comes before rename so the new contents are on disk before they become the hive. On
    // any failure the old hive is untouched and the temporary file is removed.
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), hive_file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return win32_error_from_errno(error);
    }
    return ERROR_SUCCESS;
}

}  // namespace zt1::win32::registry
