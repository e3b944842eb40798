/*
 * Builds the text of a preset file in one string. build_preset_text first collects every
 * parameter, the state bytes and, when offered, a whole LUT, and only then writes them as
 * tab-indented JSON members in a fixed order. Numbers go through std::to_chars, so the process
 * locale never changes their form, and texts go through append_json_string. Parameter values take
 * their JSON form from the descriptor's kind, state bytes come from a table of their decimal
 * texts, and LUT points are written as r, g, b triples.
 */
#include "effect/preset_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

#include "effect/lut_exporter.h"
#include "theme/lut_argb_dynamic.h"

namespace zt1 {

namespace {

// Writes any integer type in decimal. 24 characters hold the longest 64-bit value: 20 digits
// unsigned, or 19 digits plus '-' signed.
void append_integer(std::string& out, auto value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// "0" to "255", so the 4.3 MB state is not formatted byte by byte.
const std::array<std::string, 256>& byte_texts()
{
    // Built once on first use through static initialization. Indexing by the byte gives its text,
    // e.g. texts[200] is "200".
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> t;
        for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = std::to_string(i);
        return t;
    }();
    return texts;
}

// Writes one line such as tabs + "\"param_name\":\"Gain\",\n". The trailing comma assumes another
// member follows it.
void append_text_member(std::string& out, const char* tabs, const char* name, const std::string& value)
{
    out += tabs;
    out += '"';
    out += name;
    out += "\":";
    append_json_string(out, value);
    out += ",\n";
}

// Colours become an array in a, r, g, b order, and any kind not listed becomes null.
void append_value(std::string& out, const parameter_descriptor& d)
{
    switch (d.kind) {
    case parameter_kind_continuous: append_fixed6(out, d.value.f); break;
    case parameter_kind_integral: append_integer(out, d.value.i); break;
    case parameter_kind_boolean: out += d.value.b != 0 ? "true" : "false"; break;
    case parameter_kind_colour:
        out += '[';
        append_fixed6(out, d.value.c.a);
        out += ", ";
        append_fixed6(out, d.value.c.r);
        out += ", ";
        append_fixed6(out, d.value.c.g);
        out += ", ";
        append_fixed6(out, d.value.c.b);
        out += ']';
        break;
    default: out += "null"; break;
    }
}

// When last is true, the comma after the closing brace is left off, so the array's final element
// has no trailing comma.
void append_parameter(std::string& out, iparameter_v1& p, bool last)
{
    const parameter_descriptor d = p.get_descriptor();
    out += "\t{\n";
    append_text_member(out, "\t\t", "param_name", p.get_name());
    out += "\t\t\"param_id\":";
    append_integer(out, p.get_id().value());
    out += ",\n";
    const char* word = preset_type_word(d.kind);
    if (word == std::string_view("custom")) out += "\t\t// NOTE: Not yet supported\n";
    append_text_member(out, "\t\t", "param_type", word);
    out += "\t\t\"param_value\":";
    append_value(out, d);
    out += "\n\t}";
    out += last ? "\n" : ",\n";
}

// The table get_lut fills; false when there is none or it is not whole.
bool current_lut(icomponent_v1& component, lut_argb_dynamic& lut)
{
    // query_interface fills answer with the interface pointer. A success that still leaves it null
    // counts as no table.
    void* answer = nullptr;
    if (!component.query_interface("lut_exporter", &answer) || answer == nullptr) return false;
    if (!static_cast<lut_exporter*>(answer)->get_lut(&lut)) return false;
    // A whole table has edge cubed points, e.g. edge 17 needs 17*17*17 = 4913. Edges under 2 are
    // refused.
    return lut.edge >= 2 && lut.points.size() == lut.edge * lut.edge * lut.edge;
}

}  // namespace

const char* preset_type_word(parameter_kind kind)
{
    switch (kind) {
    case parameter_kind_continuous: return "continuous";
    case parameter_kind_integral: return "integral";
    case parameter_kind_boolean: return "boolean";
    case parameter_kind_colour: return "color";
    default: return "custom";
    }
}

void append_fixed6(std::string& out, float value)
{
    // to_chars is locale-independent and, like printf, prints the exact value rounded.
    char buffer[64];
    // Fixed notation with precision 6, e.g. 1.0f/3 gives "0.333333" and 2.0f gives "2.000000".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

void append_json_string(std::string& out, const std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 0xf];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

bool build_preset_text(icomponent_v1& component, std::string& text)
{
    const std::int32_t count = component.get_parameter_count();
    std::vector<std::shared_ptr<iparameter_v1>> parameters;
    // Every parameter is fetched before text is cleared. A component that fails to hand one out
    // therefore returns false with text untouched.
    for (std::int32_t i = 0; i < count; ++i) {
        auto p = component.get_parameter_by_index(i);
        if (!p) return false;
        parameters.push_back(std::move(p));
    }
    const std::vector<std::uint8_t> state = component.get_state();
    lut_argb_dynamic lut(17);
    // The table is written only when current_lut confirms that get_lut filled it whole.
    const bool with_lut = current_lut(component, lut);

    text.clear();
    // About 3.6 characters per state byte and 9 per LUT number.
    text.reserve(4096 + parameters.size() * 160 + state.size() * 4 + (with_lut ? lut.points.size() * 30 : 0));
    text += "{\n";
    append_text_member(text, "\t", "plugin_name", component.get_name());
    // Only major, minor and bugfix are written, so {1, 1, 0, 0} gives "1.1.0".
    const version_info v = component.get_version();
    std::string version;
    append_integer(version, v.major);
    version += '.';
    append_integer(version, v.minor);
    version += '.';
    append_integer(version, v.bugfix);
    append_text_member(text, "\t", "plugin_version", version);
    text += "\t\"parameter_count\":";
    // This equals the number of objects written below, because any missing parameter already
    // returned false above.
    append_integer(text, count);
    text += ",\n\t\"parameters\":[\n";
    for (std::size_t i = 0; i < parameters.size(); ++i)
        append_parameter(text, *parameters[i], i + 1 == parameters.size());
    text += "\t],\n\t\"plugin_state_size\":";
    append_integer(text, state.size());
    text += ",\n\t\"plugin_state\":[";
    // Each byte costs one table lookup. A comma goes before every element but the first.
    const auto& bytes = byte_texts();
    for (std::size_t i = 0; i < state.size(); ++i) {
        if (i != 0) text += ',';
        text += bytes[state[i]];
    }
    text += ']';
    // The LUT members follow the state and are left out entirely when no whole table was obtained.
    if (with_lut) {
        text += ",\n\t\"lut_edge_length\":";
        append_integer(text, lut.edge);
        text += ",\n\t\"lut_points\":[";
        for (std::size_t i = 0; i < lut.points.size(); ++i) {
            if (i != 0) text += ',';
            append_fixed6(text, lut.points[i].r);
            text += ',';
            append_fixed6(text, lut.points[i].g);
            text += ',';
            append_fixed6(text, lut.points[i].b);
        }
        text += ']';
    }
    text += "\n}";
    return true;
}

}  // namespace zt1
