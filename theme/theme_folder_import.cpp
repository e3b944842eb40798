// Turning a theme folder (theme.json, LUT files, background picture) into a
// theme, or saying in English and German why not.

#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "framework/object_id.h"
#include "platform/win32/debug_output.h"
#include "theme/lumivex_theme_file_serializer_v1.h"
#include "theme/lumivex_vault.h"
#include "theme/lut_files.h"
#include "theme/theme_folder_files.h"
#include "theme/theme_import_messages.h"
#include "theme/theme_table_values.h"

namespace zt1 {

namespace {

// The theme state record carries the post-processing table and ten anchors.
constexpr std::size_t max_import_anchors = 10;

// failure selects the message pair. value fills the message's placeholder. debug_tail goes to the
// debug output only.
struct refusal {
    theme_import_failure failure;
    std::string value;
    std::string debug_tail;
};

// Compact JSON text of a value that has the wrong type, for the message.
std::string json_text(const rapidjson::Value& value)
{
    // The Writer produces compact JSON, with no spaces or line breaks.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Leading white space, an optional 0x or 0X, then hex digits up to the first
// other character; empty when no digit is read or the value passes 32 bits.
std::optional<std::uint32_t> parse_uid(const std::string& text)
{
    // A few traces: "  0x1A" gives 26, "12zz" stops at 'z' and gives 18, and "0x" alone reads no
    // digit and gives empty.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // compare with i at the end of the text compares an empty range, so this is well-defined for
    // text that is all white space.
    if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0) i += 2;
    std::uint64_t value = 0;
    bool digits = false;
    for (; i < text.size() && hex(text[i]) >= 0; ++i) {
        value = value * 16 + static_cast<std::uint64_t>(hex(text[i]));
        // The check after every digit bounds value below 2^37, so the 64-bit accumulator cannot
        // overflow. "1ffffffff" is refused at its ninth digit.
        if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        digits = true;
    }
    if (!digits) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// A JSON number that is a whole number within 32-bit signed range.
std::optional<std::int32_t> whole_int32(const rapidjson::Value& v)
{
    // A large integer literal such as 3000000000 is Uint or Int64 in RapidJSON, not Int or Double,
    // so it comes back empty. 3.0 gives 3, while 2.5 and 3e9 give empty.
    if (v.IsInt()) return v.GetInt();
    if (!v.IsDouble()) return std::nullopt;
    const double d = v.GetDouble();
    if (std::trunc(d) != d || d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(d);
}

class folder_import {
public:
    // folder_ is declared before base_, so it is initialised first. base_ is then built from the
    // moved-in string, not from the parameter, which is already empty.
    explicit folder_import(std::string folder) : folder_(std::move(folder)), base_(folder_) {}

    // The theme, or the refusal that ended the import.
    std::shared_ptr<lumivex_theme_v1> run(std::optional<refusal>& failed)
    {
        try {
            return build();
        } catch (refusal& r) {
            // Only a refusal is turned into failed. Any other exception leaves run as it is.
            failed = std::move(r);
            return nullptr;
        }
    }

private:
    // refuse ends the whole build, so the partly built theme is simply dropped.
    [[noreturn]] static void refuse(theme_import_failure failure, std::string value = {}, std::string tail = {})
    {
        throw refusal{failure, std::move(value), std::move(tail)};
    }

    std::shared_ptr<lumivex_theme_v1> build()
    {
        // This string is used only for messages.
        const std::string json_path = (base_ / "theme.json").string();
        std::vector<char> json;
        switch (read_regular_file(base_ / "theme.json", theme_folder_file_limit, json)) {
        case folder_file_read::ok: break;
        // The fall-through is deliberate: too_large and read_failed both report not read. empty
        // and not_opened reach the default case, so json is never empty past the switch.
        case folder_file_read::too_large:  // opened, but not read
        case folder_file_read::read_failed: refuse(import_json_not_read, json_path);
        default: refuse(import_json_not_opened, json_path);
        }

        std::size_t start = 0;
        // A UTF-8 byte order mark (EF BB BF) is skipped, because the parser does not accept it.
        for (unsigned char bom : {0xEF, 0xBB, 0xBF})
            if (start < json.size() && static_cast<unsigned char>(json[start]) == bom) ++start;
        rapidjson::Document doc;
        doc.Parse(json.data() + start, json.size() - start);
        if (doc.HasParseError())
            refuse(import_json_malformed, std::to_string(static_cast<int>(doc.GetParseError())),
                   std::string(json.begin(), json.end()));

        // Every type is checked before access: RapidJSON asserts on a wrong one.
        if (!doc.IsObject()) refuse(import_name_missing);
        const auto name_it = doc.FindMember("name");
        if (name_it == doc.MemberEnd() || !name_it->value.IsString()) refuse(import_name_missing);
        std::string name(name_it->value.GetString(), name_it->value.GetStringLength());
        // A name longer than the serializer can store is reported the same way as a missing name.
        if (name.size() > lumivex_theme_file_serializer_v1::max_name_length) refuse(import_name_missing);

        const auto version_it = doc.FindMember("version");
        if (version_it == doc.MemberEnd() || !version_it->value.IsNumber()) refuse(import_version_missing);
        // "version" is a number at this point. whole_int32 still refuses fractions and anything
        // outside the int32 range.
        const std::optional<std::int32_t> version = whole_int32(version_it->value);
        if (!version) refuse(import_version_missing);
        if (*version < 1) refuse(import_version_too_small);

        std::uint32_t uid = 0;
        const auto uid_it = doc.FindMember("uid");
        if (uid_it != doc.MemberEnd()) {
            const rapidjson::Value& u = uid_it->value;
            if (!u.IsString()) refuse(import_uid_not_hex, json_text(u));
            const std::string text(u.GetString(), u.GetStringLength());
            const std::optional<std::uint32_t> parsed = parse_uid(text);
            // uid 0 stands for "no theme" everywhere.
            if (!parsed || *parsed == 0) refuse(import_uid_not_hex, text);
            uid = *parsed;
        } else if (*version > 1) {
            // Only version 1 may omit the uid. Later versions must carry one.
            refuse(import_uid_missing);
        } else {
            // Version 1 without a uid gets one through object_id, from the name plus the vault's
            // current timestamp.
            uid = object_id(name + lumivex_vault::get_current_timestamp()).value();
        }

        // A missing or mistyped wheel.background gives an empty name. resolve_inside_folder
        // refuses it, and the message names the folder path itself.
        const std::string background_name = member_string(doc, "wheel", "background");
        const std::string background_path = (base_ / background_name).string();
        const std::optional<std::filesystem::path> background_file = resolve_inside_folder(base_, background_name);
        if (!background_file) refuse(import_background_not_read, background_path);
        std::vector<char> background;
        if (read_regular_file(*background_file, theme_folder_file_limit, background) != folder_file_read::ok)
            refuse(import_background_not_read, background_path);

        // The theme is created only after the background file was read.
        auto theme = std::make_shared<lumivex_theme_v1>(name, static_cast<std::uint32_t>(*version), uid);
        theme->set_background_data(std::move(background));

        const auto luts_it = doc.FindMember("luts");
        if (luts_it != doc.MemberEnd()) {
            const rapidjson::Value& luts = luts_it->value;
            if (!luts.IsArray()) refuse(import_lut_not_loaded, json_text(luts));
            // More than ten LUT entries are refused as inconsistent before any file is loaded.
            if (luts.Size() > max_import_anchors) refuse(import_not_self_consistent);
            for (const rapidjson::Value& entry : luts.GetArray()) {
                if (!entry.IsObject()) refuse(import_lut_not_loaded, json_text(entry));
                const auto file_it = entry.FindMember("name");
                if (file_it == entry.MemberEnd() || !file_it->value.IsString())
                    refuse(import_lut_not_loaded, json_text(entry));
                // An entry without "rotation" gets angle 0.
                float rotation = 0.0f;
                const auto rotation_it = entry.FindMember("rotation");
                if (rotation_it != entry.MemberEnd()) {
                    if (!rotation_it->value.IsNumber()) refuse(import_not_self_consistent);
                    // Checked as a double: beyond float's range the conversion is undefined.
                    const double degrees = rotation_it->value.GetDouble();
                    // The negated comparison also refuses a NaN. A value such as 1e300 is refused
                    // rather than converted.
                    if (!(std::fabs(degrees) <= FLT_MAX)) refuse(import_not_self_consistent);
                    rotation = static_cast<float>(degrees);
                }
                // Entries are loaded in array order. A failed load refuses the whole import, not
                // just that entry.
                theme->add_anchor_lut(load(file_it->value), rotation);
            }
        }

        const auto post_it = doc.FindMember("post_processing");
        // A post_processing member that is not an object is ignored, and so is an "enabled" that
        // is not exactly true.
        if (post_it != doc.MemberEnd() && post_it->value.IsObject()) {
            const rapidjson::Value& post = post_it->value;
            const auto enabled = post.FindMember("enabled");
            if (enabled != post.MemberEnd() && enabled->value.IsTrue()) {
                const auto lut_it = post.FindMember("lut");
                // A missing "lut" fills the message with an empty value; a mistyped one fills it
                // with its JSON text.
                if (lut_it == post.MemberEnd() || !lut_it->value.IsString())
                    refuse(import_lut_not_loaded,
                           lut_it == post.MemberEnd() ? std::string() : json_text(lut_it->value));
                theme->set_post_processing_lut(load(lut_it->value));
            }
        }

        // is_self_consistent fails for fewer than two anchors, so a folder with zero or one LUT
        // entry is refused here.
        if (!theme->is_self_consistent()) refuse(import_not_self_consistent);
        return theme;
    }

    // "outer"."inner" as a string, or empty when either is missing or of another type.
    static std::string member_string(const rapidjson::Value& doc, const char* outer, const char* inner)
    {
        // A member of the wrong type yields empty, the same as a missing one.
        const auto o = doc.FindMember(outer);
        if (o == doc.MemberEnd() || !o->value.IsObject()) return {};
        const auto i = o->value.FindMember(inner);
        if (i == o->value.MemberEnd() || !i->value.IsString()) return {};
        return std::string(i->value.GetString(), i->value.GetStringLength());
    }

    std::shared_ptr<lut_argb<32>> load(const rapidjson::Value& file_name)
    {
        const std::string name(file_name.GetString(), file_name.GetStringLength());
        // The resolved path only gates the load. The loader is given the raw folder string and
        // name, and joins them itself.
        if (!resolve_inside_folder(base_, name)) refuse(import_lut_not_loaded, name);
        std::shared_ptr<lut_argb<32>> lut = load_lut_from_file(folder_, name);
        // A table the theme file could not hold again is not loaded either.
        if (!lut || !is_usable_table(*lut)) refuse(import_lut_not_loaded, name);
        return lut;
    }

    std::string folder_;
    std::filesystem::path base_;
};

}  // namespace

std::shared_ptr<lumivex_theme_v1> lumivex_vault::import_theme_from_folder(std::string folder,
                                                                          std::string& english_error,
                                                                          std::string& german_error)
{
    std::optional<refusal> failed;
    // The importer is a temporary. The theme and the refusal are all that outlive it.
    std::shared_ptr<lumivex_theme_v1> theme = folder_import(std::move(folder)).run(failed);
    if (theme) return theme;
    // at throws std::out_of_range for a failure that has no message entry.
    const theme_import_message& message = theme_import_messages.at(failed->failure);
    // The messages are format strings known only at run time, hence fmt::runtime. Their one
    // placeholder takes value, which may be empty.
    english_error = fmt::format(fmt::runtime(message.english), failed->value);
    german_error = fmt::format(fmt::runtime(message.german), failed->value);
    // The debug output gets the English text followed by the tail, such as the full JSON text
    // after a parse error.
    OutputDebugStringA((english_error + failed->debug_tail).c_str());
    return nullptr;
}

}  // namespace zt1
