/*
 * Picks the theme server base address: LUMIVEX_THEME_SERVER when it is set and non-empty,
 * otherwise the build-time default. Trailing slashes are stripped in both cases.
 */
#include "theme/theme_server_address.h"

#include <cstdlib>

#ifndef LUMIVEX_THEME_SERVER_DEFAULT
#error "LUMIVEX_THEME_SERVER_DEFAULT must be defined by the build"
#endif

namespace zt1 {

namespace {

// The client appends "/manifest.json" and "/00/00/a1b2.lvx".
std::string without_trailing_slashes(std::string url)
{
    while (!url.empty() && url.back() == '/') url.pop_back();
    // All trailing slashes are removed, not just one; "a/b//" becomes "a/b".
    return url;
}

}  // namespace

std::string get_default_theme_server_base_url() { return without_trailing_slashes(LUMIVEX_THEME_SERVER_DEFAULT); }

std::string get_theme_server_base_url()
{
    const char* chosen = std::getenv("LUMIVEX_THEME_SERVER");
    // An empty variable counts as unset and falls back to the default.
    if (chosen && *chosen) return without_trailing_slashes(chosen);
    return get_default_theme_server_base_url();
}

}  // namespace zt1
