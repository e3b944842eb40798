#pragma once
#include <string>
#include <vector>

namespace zt1 {

inline constexpr int language_english = 0;
inline constexpr int language_german = 1;

// Keeps the "{en:...}" or "{de:...}" sections of the wanted language and drops
// the others; text outside sections belongs to every language.
std::string localize(int language, const std::string& text);

// Localises the template first and then puts values[n - 1] in place of each
// "{n}" of the result, in one pass: braces inside a value (a theme name, a
// number) are never read as sections or as further places.
std::string localize_inserting(int language, const std::string& text, const std::vector<std::string>& values);

}  // namespace zt1
