/*
 * Answers the module calls on Linux from the dynamic loader. A module's handle is the base address
 * dladdr reports for it, and the executable's handle is the first load segment of the first object
 * that dl_iterate_phdr lists. File names come from dladdr, or from /proc/self/exe for the
 * executable. copy_path copies them into caller buffers with the Windows truncation and error
 * rules, and the wide call converts the UTF-8 path to UTF-16 first.
 */
#include "platform/win32/module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/win32/text_conversion.h"
#include "platform/win32/win_error.h"

namespace {

std::string executable_path() {
    char buffer[4096];
    // readlink writes no terminating zero, so one byte is kept free and the string is built from
    // the returned length; a failure or an empty link gives an empty path.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string module_path(HMODULE module) {
    if (module == nullptr) return executable_path();
    Dl_info info{};
    if (::dladdr(module, &info) == 0 || info.dli_fname == nullptr) return {};
    // Only a handle that is exactly a load base is accepted; an address inside a module resolves
    // but is refused with an empty path.
    if (info.dli_fbase != module) return {};
    // The main program reports its name as given on the command line.
    if (module == GetModuleHandleA(nullptr)) return executable_path();
    return info.dli_fname;
}

template <typename Char>
DWORD copy_path(const std::basic_string<Char>& path, Char* buffer, DWORD size) {
    // An empty path means the handle named no module, so it is reported as an invalid handle
    // rather than as a short buffer.
    if (path.empty()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (buffer == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // Example: a 10-character path into a buffer of size 8 copies 7 characters and a zero, then
    // returns 8.
    if (path.size() >= size) {
        std::memcpy(buffer, path.data(), (size - 1) * sizeof(Char));
        buffer[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buffer, path.data(), path.size() * sizeof(Char));
    buffer[path.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

}  // namespace

HMODULE GetModuleHandleA(const char* name) {
    if (name != nullptr) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // The main program is the first object the loader lists; its handle is
    // the address of its first loaded segment, as dladdr reports bases.
    static HMODULE exe = [] {
        // The lambda runs once, on the first call, and its result is kept for every later call.
        HMODULE base = nullptr;
        ::dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* out) {
                for (int i = 0; i < info->dlpi_phnum; ++i) {
                    if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                        *static_cast<HMODULE*>(out) =
                            reinterpret_cast<HMODULE>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                        break;
                    }
                }
                return 1;  // the first entry only
            },
            &base);
        return base;
    }();
    return exe;
}

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
    return copy_path(module_path(module), buffer, size);
}

DWORD GetModuleFileNameW(HMODULE module, WCHAR* buffer, DWORD size) {
    std::u16string wide;
    // A failed conversion empties the path, so copy_path reports ERROR_INVALID_HANDLE.
    if (!utf8_to_utf16(module_path(module), wide)) wide.clear();
    return copy_path(wide, buffer, size);
}

namespace zt1::win32 {

namespace {
void anchor() {}
}  // namespace

// anchor's address lies in whichever module this code is linked into, so dladdr maps it to that
// module's base.
HMODULE this_module() { return module_of(reinterpret_cast<const void*>(&anchor)); }

HMODULE module_of(const void* address) {
    Dl_info info{};
    // An address outside every loaded object gives a null handle.
    if (::dladdr(address, &info) == 0) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

}  // namespace zt1::win32
