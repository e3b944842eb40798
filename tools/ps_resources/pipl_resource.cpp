/*
 * Builds the PiPL data as a property list. Each add call writes one property into its own writer,
 * pads it to four bytes, and appends it to body_ framed by "8BIM", the key, a zero word and the
 * padded length. finish puts a version word of 1, a zero word and the property count in front of
 * body_. Properties appear in the resource in the order make_pipl_resource adds them.
 */
#include "tools/ps_resources/pipl_resource.h"

#include <string>

#include "framework/build_constants.h"
#include "identity/ps_plugin_identity.h"
#include "tools/ps_resources/resource_writer.h"

namespace zt1 {
namespace {

// Photoshop reads this rule in place of the mode list; it must admit the RGB
// modes and nothing else (no other 16-bit modes).
constexpr const char* enable_rule = "in (PSHOP_ImageMode, RGBMode, RGB48Mode)";

class property_list {
public:
    // fill receives a fresh writer. The length is taken after padding, so each stored length and
    // each property's start stay on a multiple of four.
    template <typename Fill>
    void add(const char (&key)[5], Fill fill)
    {
        resource_writer data;
        fill(data);
        data.pad_to_four();
        body_.four_char("8BIM");
        body_.four_char(key);
        body_.u32(0);
        body_.u32(static_cast<std::uint32_t>(data.bytes().size()));
        body_.raw(data.bytes());
        // count_ feeds the count word that finish writes.
        ++count_;
    }

    // finish copies body_ into a new writer rather than consuming it, so it can be called more
    // than once.
    std::vector<std::uint8_t> finish() const
    {
        resource_writer out;
        out.u16(1);
        out.u32(0);
        out.u32(count_);
        out.raw(body_.bytes());
        return out.bytes();
    }

private:
    resource_writer body_;
    std::uint32_t count_ = 0;
};

}  // namespace

std::vector<std::uint8_t> make_pipl_resource()
{
    const std::string product = build::product_name;
    property_list list;
    list.add("kind", [](resource_writer& w) { w.four_char("8BFM"); });
    // The menu name is the product name followed by "...".
    list.add("name", [&](resource_writer& w) { w.pascal_string(product + "..."); });
    list.add("catg", [](resource_writer& w) { w.pascal_string(build::maker_name); });
    list.add("vers", [](resource_writer& w) { w.u32(0x00040000); });
    list.add("cmpt", [&](resource_writer& w) {
        w.u32(0x00160002);
        w.c_string(product);
    });
    // The entry point's name, written NUL-ended.
    list.add("8664", [](resource_writer& w) { w.c_string("PluginMain"); });
    // hstm points the host at the scripting terminology: the scripting code for both class and
    // event, the AETE resource id that make_aete_resource's data is stored under, and the
    // plug-in's uuid.
    list.add("hstm", [](resource_writer& w) {
        w.u32(0);
        w.four_char(ps_scripting_code);
        w.four_char(ps_scripting_code);
        w.u16(ps_aete_resource_id);
        w.c_string(ps_plugin_uuid);
    });
    list.add("mode", [](resource_writer& w) { w.raw({0x10, 0x00, 0x00, 0x00}); });
    // The rule is stored as a NUL-ended string.
    list.add("enbl", [](resource_writer& w) { w.c_string(enable_rule); });
    list.add("flly", [](resource_writer& w) { w.raw({0x80, 0x00, 0x00, 0x00}); });
    list.add("wnsc", [](resource_writer& w) { w.u32(1); });
    list.add("fici", [](resource_writer& w) {
        // Flat image without / with selection, floating selection, editable
        // transparency without / with selection, protected transparency
        // without / with selection.
        const std::uint8_t flags1[7] = {7, 15, 15, 7, 15, 7, 15};
        // Each of the seven values goes out as one four-byte entry, with the value in the third
        // byte.
        for (std::uint8_t f : flags1) w.raw({4, 4, f, 0});
    });
    return list.finish();
}

}  // namespace zt1
