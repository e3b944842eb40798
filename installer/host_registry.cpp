/*
 * Reads the hosts' machine-wide registry entries: the subkeys under a host's key and the common
 * plug-in folder of one of them. open_key opens a key read-only under HKEY_LOCAL_MACHINE and
 * closes it when it goes out of scope, so each early return releases it. Any failed open or query
 * yields an empty result rather than an error.
 */
#include "installer/host_registry.h"

#include <algorithm>

#include "platform/win32/registry.h"

namespace zt1::plugdrop {

namespace {

// Closes the key when the reader is done with it.
class open_key {
public:
    explicit open_key(const std::u16string& path)
    {
        // A failed open leaves key_ null, which get() reports and the destructor skips.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    ~open_key()
    {
        if (key_) RegCloseKey(key_);
    }
    open_key(const open_key&) = delete;
    open_key& operator=(const open_key&) = delete;

    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// Registry key names are at most 255 characters; the name buffer below adds one for the
// terminator.
constexpr DWORD max_key_name_length = 255;
// The most bytes of a folder value that are read.
constexpr DWORD max_value_bytes = 16383;

}  // namespace

std::u16string make_host_registry_key(std::u16string_view host)
{
    std::u16string key = u"SOFTWARE\\Adobe\\";
    key += host;
    return key;
}

std::vector<std::u16string> list_host_versions(std::u16string_view host)
{
    std::vector<std::u16string> versions;
    open_key key(make_host_registry_key(host));
    // A missing host key gives an empty list.
    if (!key.get()) return versions;

    DWORD count = 0;
    // The subkey count is read once, and the enumeration runs over indexes 0 to count - 1.
    if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return versions;

    WCHAR name[max_key_name_length + 1];
    for (DWORD index = 0; index < count; ++index) {
        // The call shrinks the capacity to the name's length: reset it each time.
        DWORD capacity = max_key_name_length;
        // An index whose name cannot be read is skipped, and the rest are still listed.
        if (RegEnumKeyExW(key.get(), index, name, &capacity, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        // capacity now holds the name's length in characters, without the terminator.
        std::u16string version(name, capacity);
        if (version == u"CurrentVersion") continue;
        versions.push_back(std::move(version));
    }
    return versions;
}

std::u16string read_plugin_install_path(std::u16string_view host, std::u16string_view version)
{
    std::u16string path = make_host_registry_key(host);
    path += u'\\';
    path += version;
    open_key key(path);
    if (!key.get()) return {};

    // 8191 + 1 = 8192 UTF-16 units hold the 16383 bytes the read is allowed to write.
    std::u16string buffer(max_value_bytes / sizeof(WCHAR) + 1, u'\0');
    DWORD size = max_value_bytes;
    // RRF_RT_REG_SZ rejects values of any other type, and the call then fails.
    if (RegGetValueW(key.get(), nullptr, u"CommonPluginInstallPath", RRF_RT_REG_SZ | RRF_ZEROONFAILURE, nullptr,
                     buffer.data(), &size) != ERROR_SUCCESS)
        return {};
    // size is in bytes and counts the terminator; "C:\X" gives 10 bytes, so a length of 5, and the
    // null found at 4 cuts it to "C:\X".
    std::size_t length = std::min<std::size_t>(size / sizeof(WCHAR), buffer.size());
    buffer.resize(length);
    if (auto end = buffer.find(u'\0'); end != std::u16string::npos) buffer.resize(end);
    return buffer;
}

}  // namespace zt1::plugdrop
