#pragma once
// Which application runs the effect: the executable's name and file
// version. Every host object reports the same values, so they are worked out
// once per process, on first use, and never rewritten.
#include <string>

#include "framework/version_info.h"

namespace zt1 {

struct aex_host_identity {
    std::string name = "Host";
    version_info version{1, 0, 0, 0};
};

const aex_host_identity& aex_process_host_identity();

// The executable's name from its path: the part after the last separator
// without a final ".exe" (any case); `fallback` when that leaves nothing.
std::string aex_host_name_from_path(const std::string& path, const std::string& fallback);

// What the platform tells about the running executable (aex_host_executable.cpp).
bool aex_host_executable_path(std::string& path);
bool aex_host_executable_version(const std::string& path, version_info& version);

}  // namespace zt1
