#include "installer/module_directory.h"

#include "installer/plugin_paths.h"
#include "platform/win32/files.h"
#include "platform/win32/module.h"
#include "platform/win32/win_error.h"

namespace zt1::plugdrop {

module_path_reader own_module_path_reader()
{
    return [](WCHAR* buffer, DWORD size) { return GetModuleFileNameW(nullptr, buffer, size); };
}

std::optional<std::u16string> get_module_directory(std::wostream& out, const module_path_reader& read_path)
{
    WCHAR buffer[MAX_PATH] = {};
    DWORD length = read_path(buffer, MAX_PATH);
    // Zero too: an empty own folder would make every copy take its source
    // from the root folder.
    if (length == 0 || length >= MAX_PATH) {
        out << L"GetModuleFileName failed:" << GetLastError() << std::endl;
        return std::nullopt;
    }
    std::u16string path(buffer, length);
    auto last = path.rfind(path_separator);
    if (last == std::u16string::npos) return path;
    return path.substr(0, last);
}

}  // namespace zt1::plugdrop
