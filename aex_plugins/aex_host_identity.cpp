/*
 * Works out the host application's name and version once per process from the executable's path.
 * Whatever the platform cannot supply keeps the struct's defaults, "Host" and 1.0.0.0.
 */
#include "aex_plugins/aex_host_identity.h"

#include <cctype>

namespace zt1 {

namespace {

bool ends_with_exe(const std::string& s)
{
    if (s.size() < 4) return false;
    const char* ext = ".exe";
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - 4 + i])) != ext[i]) return false;
    return true;
}

aex_host_identity look_up_identity()
{
    aex_host_identity id;
    std::string path;
    // An unknown path keeps both defaults; an unreadable version resource keeps only the default
    // version.
    if (!aex_host_executable_path(path) || path.empty()) return id;
    version_info v;
    if (aex_host_executable_version(path, v)) id.version = v;
    id.name = aex_host_name_from_path(path, id.name);
    return id;
}

}  // namespace

std::string aex_host_name_from_path(const std::string& path, const std::string& fallback)
{
    // Windows paths use backslashes, the Linux stand-in slashes.
    const std::size_t cut = path.find_last_of("\\/");
    // A bare name with no separator gives the fallback rather than the name itself.
    if (cut == std::string::npos) return fallback;
    std::string name = path.substr(cut + 1);
    // e.g. "C:\Tools\App.EXE" gives "App"; a path ending in a separator, or in "\.exe", leaves
    // nothing and gives the fallback.
    if (ends_with_exe(name)) name.resize(name.size() - 4);
    return name.empty() ? fallback : name;
}

const aex_host_identity& aex_process_host_identity()
{
    // A function-local static: built on the first call, with concurrent first calls waiting for it
    // under C++11 rules, then shared by every caller.
    static const aex_host_identity identity = look_up_identity();
    return identity;
}

}  // namespace zt1
