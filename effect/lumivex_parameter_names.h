#pragma once
// The names of the product component's parameters (their ids are the ids
// of these names); the editor finds its parameters by them.
namespace zt1::lumivex_names {

inline constexpr const char* bypass = "Global Bypass";
inline constexpr const char* angle = "Angle";
inline constexpr const char* strength = "Strength";
inline constexpr const char* hue = "Hue";
inline constexpr const char* chroma = "Chroma";
inline constexpr const char* luminance = "Luminance";

}  // namespace zt1::lumivex_names
