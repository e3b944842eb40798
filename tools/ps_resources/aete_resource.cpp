#include "tools/ps_resources/aete_resource.h"

#include <iterator>
#include <string>

#include "framework/build_constants.h"
#include "identity/ps_plugin_identity.h"
#include "tools/ps_resources/resource_writer.h"

namespace zt1 {
namespace {

struct scripted_parameter {
    const char* name;
    char key[5];
};

// The effect's visible parameters with the keys their ids give in recorded actions.
constexpr scripted_parameter scripted_parameters[] = {
    {"Angle", "E3VH"}, {"Strength", "19O0"}, {"Hue", "76S6"}, {"Chroma", "N137"}, {"Luminance", "8JER"},
};

constexpr std::uint16_t direct_parameter_flags = 0xB000;

}  // namespace

std::vector<std::uint8_t> make_aete_resource()
{
    resource_writer w;
    w.u16(1);
    w.u8(1);   // major version
    w.u8(0);   // minor version
    w.u16(0);  // language
    w.u16(0);  // script
    w.u16(1);  // suites
    w.pascal_string(build::maker_name);
    w.pascal_string(std::string(build::maker_name) + " plug-ins");
    w.four_char(ps_scripting_code);
    w.u16(1);  // level
    w.u16(1);  // version
    w.u16(1);  // events
    w.pascal_string(build::product_name);
    w.pascal_string(build::product_key_name);
    w.four_char(ps_scripting_code);  // class
    w.four_char(ps_scripting_code);  // event
    w.four_char("null");             // reply type
    w.pascal_string("");
    w.u16(0);
    w.four_char("#ImR");  // direct parameter type
    w.pascal_string("");
    w.u16(direct_parameter_flags);
    w.u16(static_cast<std::uint16_t>(std::size(scripted_parameters)));
    for (const scripted_parameter& p : scripted_parameters) {
        w.pascal_string(p.name);
        w.four_char(p.key);
        w.four_char("doub");
        w.pascal_string("");
        w.u16(0);
    }
    w.u16(0);  // classes
    w.u16(0);  // comparison operators
    w.u16(0);  // enumerations
    return w.bytes();
}

}  // namespace zt1
