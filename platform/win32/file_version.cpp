/*
 * Finds a VS_VERSIONINFO block by scanning a whole file for the UTF-16 key "VS_VERSION_INFO" and
 * checking the header words and fixed-info signature around each hit. GetFileVersionInfoSizeA and
 * GetFileVersionInfoA each rescan the file, returning the block's size or its bytes.
 * VerQueryValueA then serves the VS_FIXEDFILEINFO found at offset 40 of the copied block.
 */
#include "platform/win32/file_version.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/win_error.h"

namespace {

// Header of a VS_VERSIONINFO block: wLength, wValueLength, wType, then the key.
constexpr std::size_t header_size = 6;
constexpr std::size_t key_chars = 16;     // "VS_VERSION_INFO" and its terminator
// The 6 header bytes plus the 32 key bytes make 38, rounded up to 40.
constexpr std::size_t fixed_offset = 40;  // header and key, padded to four bytes

// Reads a little-endian 16-bit word; at + 1 must lie inside b.
std::uint16_t word_at(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// The UTF-16 key is made here rather than kept as a literal, so the
// searching code does not carry a second copy of it in the file it searches.
std::string key_pattern() {
    const char* key = "VS_VERSION_INFO";
    std::string p;
    for (std::size_t i = 0; i < key_chars; ++i) {
        // Each ASCII character followed by a zero byte is its UTF-16LE form; the sixteenth pair is
        // the terminator, giving 32 bytes in all.
        p.push_back(i < key_chars - 1 ? key[i] : '\0');
        p.push_back('\0');
    }
    return p;
}

// The first well-formed version block of the file.
std::vector<unsigned char> find_version_block(const char* path) {
    if (path == nullptr) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // The whole file is read into memory.
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string pattern = key_pattern();
    auto at = file.begin();
    while (true) {
        at = std::search(at, file.end(), pattern.begin(), pattern.end(),
                         [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
        if (at == file.end()) return {};
        const auto key = static_cast<std::size_t>(at - file.begin());
        // Advances one byte, so the next search starts just past this hit rather than past the
        // whole pattern.
        ++at;
        // A hit within the first six bytes leaves no room for the header in front of it.
        if (key < header_size) continue;
        const std::size_t start = key - header_size;
        const std::size_t length = word_at(file, start);
        // wValueLength must equal the 52 bytes of VS_FIXEDFILEINFO and wType must be 0 (binary
        // data); any other hit is skipped as a stray copy of the text.
        if (word_at(file, start + 2) != sizeof(VS_FIXEDFILEINFO) || word_at(file, start + 4) != 0) continue;
        // The declared length must hold the fixed info at offset 40, which means at least 92
        // bytes, and must end inside the file.
        if (length < fixed_offset + sizeof(VS_FIXEDFILEINFO) || start + length > file.size()) continue;
        DWORD signature = 0;
        std::memcpy(&signature, file.data() + start + fixed_offset, sizeof signature);
        if (signature != VS_FFI_SIGNATURE) continue;
        return {file.begin() + static_cast<long>(start), file.begin() + static_cast<long>(start + length)};
    }
}

}  // namespace

DWORD GetFileVersionInfoSizeA(const char* path, DWORD* handle) {
    if (handle != nullptr) *handle = 0;
    const auto block = find_version_block(path);
    if (block.empty()) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return 0;
    }
    return static_cast<DWORD>(block.size());
}

BOOL GetFileVersionInfoA(const char* path, DWORD, DWORD size, void* data) {
    if (data == nullptr || size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto block = find_version_block(path);
    if (block.empty()) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    // A size smaller than the block copies only the block's first size bytes.
    std::memcpy(data, block.data(), std::min<std::size_t>(size, block.size()));
    return TRUE;
}

BOOL VerQueryValueA(const void* block, const char* sub_block, void** buffer, UINT* length) {
    if (block == nullptr || sub_block == nullptr || buffer == nullptr || length == nullptr) return FALSE;
    if (std::strcmp(sub_block, "\\") != 0) return FALSE;
    const auto* bytes = static_cast<const unsigned char*>(block);
    std::uint16_t value_length = 0;
    // memcpy reads the word without needing the caller's block to be aligned; the word at offset 2
    // is wValueLength.
    std::memcpy(&value_length, bytes + 2, sizeof value_length);
    // The returned pointer points into the caller's own block, which must hold at least 92 bytes.
    if (value_length != sizeof(VS_FIXEDFILEINFO)) return FALSE;
    *buffer = const_cast<unsigned char*>(bytes + fixed_offset);
    *length = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
}
