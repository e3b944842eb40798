/*
 * Implements the fixture's helpers. It reads and writes files, creates host version keys through
 * the A registry calls, gives plugdrop a module path reader that points into own_folder(), and
 * runs plugdrop with both wide streams captured. Each registry call holds a registry_folder_scope
 * for the test's registry folder, so the keys land in that folder. u16 and wide turn UTF-8 test
 * text into the forms the program takes as input and prints.
 */
#include "tests/installer/plugdrop_fixture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "installer/registry_folder_scope.h"
#include "installer/wide_text.h"
#include "platform/win32/text_conversion.h"

namespace zt1::plugdrop::testing {

void plugdrop_test::write_file(const fs::path& path, const std::string& content)
{
    // Binary and truncating, so the file holds exactly the given bytes. The stream check after the
    // write catches a failed open as well.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

std::string plugdrop_test::read_file(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    // A file that cannot be opened reads as an empty string.
    content << file.rdbuf();
    return content.str();
}

HKEY plugdrop_test::create_version_key(const std::string& host, const std::string& version) const
{
    registry_folder_scope scope(registry_folder().string());
    std::string path = "SOFTWARE\\Adobe\\" + host + "\\" + version;
    HKEY key = nullptr;
    // Missing intermediate keys are created, and an existing key is opened.
    LSTATUS status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                     nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) throw std::runtime_error("cannot create " + path);
    return key;
}

void plugdrop_test::add_version(const std::string& host, const std::string& version) const
{
    RegCloseKey(create_version_key(host, version));
}

void plugdrop_test::add_plugin_path(const std::string& host, const std::string& version, const std::string& path) const
{
    HKEY key = create_version_key(host, version);
    // The scope taken inside create_version_key ended when that call returned, so the value write
    // needs its own.
    registry_folder_scope scope(registry_folder().string());
    LSTATUS status = RegSetValueExA(key, "CommonPluginInstallPath", 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(path.c_str()), DWORD(path.size() + 1));
    RegCloseKey(key);
    // The key is closed before the throw so it stays closed on failure too.
    if (status != ERROR_SUCCESS) throw std::runtime_error("cannot write the plug-in path of " + version);
}

void plugdrop_test::add_dword_plugin_path(const std::string& host, const std::string& version, DWORD value) const
{
    HKEY key = create_version_key(host, version);
    registry_folder_scope scope(registry_folder().string());
    LSTATUS status = RegSetValueExA(key, "CommonPluginInstallPath", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                    sizeof value);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) throw std::runtime_error("cannot write the plug-in value of " + version);
}

std::u16string plugdrop_test::own_path() const { return u16((own_folder() / "plugdrop").string()); }

run_settings plugdrop_test::settings() const
{
    run_settings result;
    result.registry_folder = registry_folder().string();
    // Copies at most size - 1 characters, always terminates, and never sets an error, so the paths
    // it serves must fit the caller's buffer.
    result.read_module_path = [path = own_path()](WCHAR* buffer, DWORD size) -> DWORD {
        std::size_t length = std::min<std::size_t>(path.size(), size - 1);
        std::memcpy(buffer, path.data(), length * sizeof(WCHAR));
        buffer[length] = 0;
        return DWORD(length);
    };
    return result;
}

run_result plugdrop_test::run(const std::vector<std::u16string>& arguments, const run_settings& settings)
{
    std::wostringstream out, err;
    run_result result;
    // Output goes to in-memory wide streams and is copied out whole after the run.
    result.exit_code = run_plugdrop(arguments, out, err, settings);
    result.out = out.str();
    result.err = err.str();
    return result;
}

std::u16string u16(const std::string& utf8)
{
    std::u16string text;
    // Malformed UTF-8 throws, so a bad literal fails the test instead of comparing wrong text.
    if (!utf8_to_utf16(utf8, text)) throw std::invalid_argument("not UTF-8: " + utf8);
    return text;
}

std::wstring wide(const std::string& utf8) { return to_stream_text(u16(utf8)); }

}  // namespace zt1::plugdrop::testing
