#pragma once
// Where the theme downloads come from: the build's default address unless
// the environment variable LUMIVEX_THEME_SERVER names another one.

#include <string>

namespace zt1 {

// The base address without a trailing slash, e.g. "https://themes.example".
std::string get_theme_server_base_url();
// The build's default (LUMIVEX_THEME_SERVER_DEFAULT at configure time).
std::string get_default_theme_server_base_url();

}  // namespace zt1
