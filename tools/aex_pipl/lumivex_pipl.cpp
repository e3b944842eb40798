/*
 * Builds Lumivex's PiPL description from the build constants, the entry point name and the effect
 * flags. It then serialises that description through pipl_writer in a fixed property order.
 */
#include "tools/aex_pipl/lumivex_pipl.h"

#include "framework/build_constants.h"
#include "identity/aex_effect_flags.h"
#include "platform/aesdk/pf_entry_point.h"
#include "tools/aex_pipl/pipl_writer.h"

namespace zt1 {

aex_pipl_description lumivex_pipl_description(int major, int minor, int bugfix, int build)
{
    aex_pipl_description d;
    d.name = build::product_name;
    d.category = build::maker_name;
    d.entry_point = PF_ENTRY_POINT_NAME;
    // The match name is the product name, the same text as 'name'.
    d.match_name = build::product_name;
    // PF_VERSION packs the parts into one 32-bit word; the stage argument is always 0 here.
    d.effect_version = PF_VERSION(A_u_long(major), A_u_long(minor), A_u_long(bugfix), 0, A_u_long(build));
    d.out_flags = std::uint32_t(aex_out_flags);
    d.out_flags2 = std::uint32_t(aex_out_flags2);
    return d;
}

std::vector<std::uint8_t> make_aex_pipl(const aex_pipl_description& d)
{
    pipl_writer w;
    w.add_fourcc("kind", "eFKT");
    // Pascal strings longer than 255 characters throw invalid_argument.
    w.add_pascal_string("name", d.name);
    w.add_pascal_string("catg", d.category);
    // The entry point field is 16 bytes including its NUL, so a name longer than 15 characters
    // throws.
    w.add_c_string("8664", d.entry_point, 16);
    w.add_u16_pair("ePVR", 2, 0);
    w.add_u16_pair("eSVR", 13, 25);
    w.add_u32("eVER", d.effect_version);
    w.add_u16("eINF", 0);
    w.add_u32("eGLO", d.out_flags);
    w.add_u32("eGL2", d.out_flags2);
    w.add_pascal_string("eMNA", d.match_name);
    w.add_u32("aeFL", 0);
    return w.bytes();
}

}  // namespace zt1
