#pragma once
// The two host parameters the adapter adds before the component's own.
namespace zt1 {

inline constexpr const char* ofx_open_gui_parameter_name = "Open GUI";
inline constexpr const char* ofx_state_parameter_name = "binaryStateParam";

}  // namespace zt1
