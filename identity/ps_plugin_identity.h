#pragma once
// Who the Photoshop filter is to Photoshop: its UUID (registry key and
// scripting id), its scripting class and event, and its resource ids.
#include <cstdint>

namespace zt1 {

inline constexpr const char* ps_plugin_uuid = "2541D6C5-F4C3-4B31-BD2B-F2C596C8D2D5";
// Scripting suite, class and event code of the filter.
inline constexpr const char ps_scripting_code[5] = "ztps";
inline constexpr std::uint16_t ps_pipl_resource_id = 16000;
inline constexpr std::uint16_t ps_aete_resource_id = 16000;
inline constexpr std::uint16_t ps_resource_language = 1033;

}  // namespace zt1
