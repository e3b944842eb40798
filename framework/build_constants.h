#pragma once
// Constants that differ between the three plug-in builds. The shared code is
// compiled once; each plug-in links one small source file that defines them.
namespace zt1::build {

inline constexpr const char* maker_name = "Zentaro";
inline constexpr const char* product_name = "Lumivex";

// "Lumivex Plugin - Premiere/AE", "Lumivex Plugin - OFX" or "Lumivex Plugin - Photoshop".
extern const char* const product_key_name;
// "lumivexpremiereae", "lumivexofx" or "lumivexps".
extern const char* const product_build_id;

}  // namespace zt1::build
