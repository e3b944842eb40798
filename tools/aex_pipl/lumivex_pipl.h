#pragma once
// The twelve PiPL properties by which After Effects and Premiere Pro find
// the Lumivex effect in Lumivex.aex.
#include <cstdint>
#include <string>
#include <vector>

namespace zt1 {

struct aex_pipl_description {
    std::string name;                  // 'name'
    std::string category;              // 'catg'
    std::string entry_point;           // '8664'
    std::string match_name;            // 'eMNA'
    std::uint32_t effect_version = 0;  // 'eVER', the word of PF_VERSION
    std::uint32_t out_flags = 0;       // 'eGLO'
    std::uint32_t out_flags2 = 0;      // 'eGL2'
};

// Lumivex's description for the given product version.
aex_pipl_description lumivex_pipl_description(int major, int minor, int bugfix, int build);

std::vector<std::uint8_t> make_aex_pipl(const aex_pipl_description& d);

}  // namespace zt1
