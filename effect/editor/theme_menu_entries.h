#pragma once
// The entries of the editor's theme menu: the collection's themes by name.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zt1 {

using theme_menu_entry = std::pair<std::uint32_t, std::string>;  // uid, name

// By name, byte by byte; equal names by uid, so that the order is the same
// on every rebuild.
bool theme_menu_entry_less(const theme_menu_entry& a, const theme_menu_entry& b);

// The uid-to-name map as menu entries in that order.
std::vector<theme_menu_entry> sorted_theme_menu_entries(const std::unordered_map<std::uint32_t, std::string>& names);

}  // namespace zt1
