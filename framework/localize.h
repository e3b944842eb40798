#pragma once
#include <string>

namespace zt1 {

inline constexpr int language_english = 0;
inline constexpr int language_german = 1;

// Keeps the "{en:...}" or "{de:...}" sections of the wanted language and drops
// the others; text outside sections belongs to every language.
std::string localize(int language, const std::string& text);

}  // namespace zt1
