#pragma once
// The folder the program itself lives in: the source of every copy.
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/win32/win_types.h"

namespace zt1::plugdrop {

// Fills buffer with the program's own path in the manner of
// GetModuleFileNameW(no module, buffer, size).
using module_path_reader = std::function<DWORD(WCHAR* buffer, DWORD size)>;

// The program's own path as the system reports it.
module_path_reader own_module_path_reader();

// The directory part of the own path (a path without separator is returned
// whole). When the path cannot be read, or fills the whole buffer and so may
// be cut short, prints "GetModuleFileName failed:" with the error number and
// returns nothing.
std::optional<std::u16string> get_module_directory(std::wostream& out, const module_path_reader& read_path);

}  // namespace zt1::plugdrop
