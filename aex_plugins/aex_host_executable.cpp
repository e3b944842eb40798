/*
 * Asks Win32 for the running executable's path and reads the fixed file version from its version
 * resource. Each function returns false on failure and writes its output only on success, so
 * callers keep whatever defaults they passed in.
 */
#include <vector>

#include "aex_plugins/aex_host_identity.h"
#include "platform/win32/file_version.h"
#include "platform/win32/module.h"

namespace zt1 {

bool aex_host_executable_path(std::string& path)
{
    // One byte more than the limit given to the call and zero-filled, so the string stays
    // terminated even when a long path is cut at 260 characters.
    char buffer[261] = {};
    if (GetModuleFileNameA(GetModuleHandleA(nullptr), buffer, 260) == 0) return false;
    path = buffer;
    return true;
}

bool aex_host_executable_version(const std::string& path, version_info& version)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    if (size == 0) return false;
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoA(path.c_str(), handle, size, block.data())) return false;
    void* root = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\", &root, &length) || root == nullptr || length < sizeof(VS_FIXEDFILEINFO))
        return false;
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(root);
    if (info->dwSignature != VS_FFI_SIGNATURE) return false;
    // Major and minor come from the high and low words of the MS part, build and revision from the
    // LS part; e.g. an MS part of 0x00020003 gives 2.3.
    version = {HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
               LOWORD(info->dwFileVersionLS)};
    return true;
}

}  // namespace zt1
