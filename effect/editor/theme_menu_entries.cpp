#include "effect/editor/theme_menu_entries.h"

#include <algorithm>

namespace zt1 {

bool theme_menu_entry_less(const theme_menu_entry& a, const theme_menu_entry& b)
{
    // std::string compares as unsigned bytes, so UTF-8 names sort by code point.
    if (a.second != b.second) return a.second < b.second;
    return a.first < b.first;
}

std::vector<theme_menu_entry> sorted_theme_menu_entries(const std::unordered_map<std::uint32_t, std::string>& names)
{
    std::vector<theme_menu_entry> entries(names.begin(), names.end());
    std::sort(entries.begin(), entries.end(), theme_menu_entry_less);
    return entries;
}

}  // namespace zt1
