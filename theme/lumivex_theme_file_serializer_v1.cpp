/*
 * Reads and writes theme files. parse pulls every field through a checked_stream_reader into a
 * theme_file_entry_v1 and rejects the file on a short read, wrong magic, zero format or unusable
 * table; only then does fill move the entry into the caller's theme. Writing checks fits_format
 * first, then emits the fixed head, the background, the name, the record count and the records,
 * with the post-processing record always first. Exceptions raised while parsing or writing end as
 * a false return.
 */
#include "theme/lumivex_theme_file_serializer_v1.h"

#include <cstring>
#include <exception>
#include <fstream>
#include <limits>
#include <optional>

#include "theme/checked_stream_reader.h"
#include "theme/little_endian.h"
#include "theme/memory_streambuf.h"
#include "theme/theme_lut_record.h"
#include "theme/theme_table_values.h"

namespace zt1 {

namespace {

constexpr char file_magic[4] = {'1', 'v', 'x', 'l'};

// A theme file as read, before it touches the caller's theme.
struct theme_file_entry_v1 {
    std::uint32_t format = 0;
    // Format 1 files carry no theme version field, so they read as version 1.
    std::uint32_t theme_version = 1;
    std::uint32_t uid = 0;
    std::vector<char> background;
    std::string name;
    std::vector<theme_lut_record> records;
};

// Record 0 of format 3 on is the post-processing record, used only when its
// angle is above 0.
bool is_post_processing_record(const theme_file_entry_v1& entry, std::size_t j) { return j == 0 && entry.format >= 3; }

// Every angle and table the theme will use can be blended without producing
// a number that is not finite.
bool holds_usable_tables(const theme_file_entry_v1& entry)
{
    for (std::size_t j = 0; j < entry.records.size(); ++j) {
        const theme_lut_record& record = entry.records[j];
        if (is_post_processing_record(entry, j)) {
            // A post-processing record with angle 0 or below stands for no table, so its table is
            // not checked.
            if (record.angle > 0.0f && !is_usable_table(*record.table)) return false;
        } else if (!is_usable_angle(record.angle) || !is_usable_table(*record.table)) {
            return false;
        }
    }
    return true;
}

std::optional<theme_file_entry_v1> parse(std::istream& in)
{
    checked_stream_reader reader(in);
    theme_file_entry_v1 entry;
    std::uint8_t u32[4], u16[2];

    std::uint8_t head[8];
    if (!reader.read(head, sizeof head) || std::memcmp(head, file_magic, 4) != 0) return std::nullopt;
    entry.format = little_endian::get_u32(head + 4);
    // Format 0 is refused; any nonzero format is accepted and only decides which optional field
    // and slot exist.
    if (entry.format == 0) return std::nullopt;
    if (entry.format >= 2) {
        if (!reader.read(u32, 4)) return std::nullopt;
        entry.theme_version = little_endian::get_u32(u32);
    }
    if (!reader.read(u32, 4)) return std::nullopt;
    entry.uid = little_endian::get_u32(u32);

    if (!reader.read(u32, 4)) return std::nullopt;
    // The background length may claim up to 2^32 - 1 bytes; read_bytes refuses it at once when a
    // measured stream has fewer bytes left, and otherwise grows the buffer only as chunks arrive.
    if (!reader.read_bytes(little_endian::get_u32(u32), entry.background)) return std::nullopt;

    if (!reader.read(u16, 2)) return std::nullopt;
    std::vector<char> name;
    if (!reader.read_bytes(little_endian::get_u16(u16), name)) return std::nullopt;
    entry.name.assign(name.begin(), name.end());

    if (!reader.read(u16, 2)) return std::nullopt;
    const std::uint16_t count = little_endian::get_u16(u16);
    // The product is formed in 64 bits, at most 65535 times encoded_size, so it cannot wrap; on a
    // measured stream a count larger than the rest of the file is refused before any record is
    // decoded.
    if (!reader.fits(std::uint64_t(count) * theme_lut_record::encoded_size)) return std::nullopt;
    std::vector<std::uint8_t> buffer(theme_lut_record::encoded_size);
    for (std::uint16_t j = 0; j < count; ++j) {
        if (!reader.read(buffer.data(), buffer.size())) return std::nullopt;
        entry.records.push_back(theme_lut_record::decode(buffer.data()));
    }
    // Validation happens before fill, so a rejected file leaves the caller's theme untouched.
    if (!holds_usable_tables(entry)) return std::nullopt;
    return entry;
}

void fill(lumivex_theme_v1& theme, theme_file_entry_v1& entry)
{
    theme.set_head_info(entry.name, entry.uid, entry.theme_version);
    theme.set_background_data(std::move(entry.background));
    for (std::size_t j = 0; j < entry.records.size(); ++j) {
        theme_lut_record& record = entry.records[j];
        if (is_post_processing_record(entry, j)) {
            // Tables are moved out of the entry, so fill consumes it; a post record without a
            // positive angle is skipped. In formats 1 and 2, record 0 is an ordinary anchor.
            if (record.angle > 0.0f) theme.set_post_processing_lut(std::move(record.table));
            continue;
        }
        theme.add_anchor_lut(std::move(record.table), record.angle);
    }
}

// The 16- and 32-bit fields and the tables decide what can be stored.
bool fits_format(const lumivex_theme_v1& theme)
{
    if (theme.get_name().size() > lumivex_theme_file_serializer_v1::max_name_length) return false;
    if (theme.get_background_raw_data_length() > std::numeric_limits<std::uint32_t>::max()) return false;
    const auto anchors = theme.get_luts();
    // At most 0xFFFE anchors, so the anchors plus the post slot still fit the 16-bit count.
    if (anchors.size() > lumivex_theme_file_serializer_v1::max_anchor_count) return false;
    for (const auto& a : anchors)
        if (!a.lut) return false;
    return true;
}

}  // namespace

bool lumivex_theme_file_serializer_v1::read_theme_from_stream(lumivex_theme_v1& theme, std::istream& in)
{
    try {
        std::optional<theme_file_entry_v1> entry = parse(in);
        if (!entry) return false;
        fill(theme, *entry);
        return true;
    } catch (const std::exception&) {
        return false;  // bad_alloc, or a stream set to throw
    }
}

bool lumivex_theme_file_serializer_v1::read_theme_from_file(lumivex_theme_v1& theme, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    return read_theme_from_stream(theme, in);
}

bool lumivex_theme_file_serializer_v1::read_theme_from_vector(lumivex_theme_v1& theme,
                                                              const std::vector<std::uint8_t>& bytes,
                                                              std::uint64_t offset)
{
    if (offset > bytes.size()) return false;
    // An offset equal to the size yields an empty stream, which then fails at the magic read.
    memory_streambuf buffer(reinterpret_cast<const char*>(bytes.data()) + offset, bytes.size() - std::size_t(offset));
    std::istream in(&buffer);
    return read_theme_from_stream(theme, in);
}

bool lumivex_theme_file_serializer_v1::write_theme_to_stream(const lumivex_theme_v1& theme, std::ostream& out)
{
    if (!fits_format(theme)) return false;
    try {
        const std::string name = theme.get_name();
        const auto anchors = theme.get_luts();
        const std::uint64_t background_length = theme.get_background_raw_data_length();

        // Room for magic, format, version, uid and background length (20 bytes) plus two more; the
        // buffer is reused for the name length at byte 20 and then for the record count at byte 0.
        std::vector<std::uint8_t> head(4 + 4 + 4 + 4 + 4 + 2);
        std::memcpy(head.data(), file_magic, 4);
        little_endian::put_u32(head.data() + 4, format_written);
        little_endian::put_u32(head.data() + 8, theme.get_version());
        little_endian::put_u32(head.data() + 12, theme.get_uuid());
        little_endian::put_u32(head.data() + 16, std::uint32_t(background_length));
        out.write(reinterpret_cast<const char*>(head.data()), 20);
        if (background_length > 0)
            out.write(theme.get_background_raw_data(), static_cast<std::streamsize>(background_length));
        little_endian::put_u16(head.data() + 20, std::uint16_t(name.size()));
        out.write(reinterpret_cast<const char*>(head.data()) + 20, 2);
        out.write(name.data(), static_cast<std::streamsize>(name.size()));
        // The count includes the post-processing slot written first, so a theme with 3 anchors
        // stores 4.
        little_endian::put_u16(head.data(), std::uint16_t(anchors.size() + 1));
        out.write(reinterpret_cast<const char*>(head.data()), 2);

        std::vector<std::uint8_t> buffer(theme_lut_record::encoded_size);
        const auto write_record = [&](float angle, std::shared_ptr<lut_argb<32>> table) {
            theme_lut_record record;
            record.angle = angle;
            record.table = std::move(table);
            record.encode(buffer.data());
            out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
        };
        const auto post = theme.get_post_processing_lut();
        // Angle 1.0 marks a present post table and -1.0 an absent one, matching the angle > 0 test
        // on reading.
        write_record(post ? 1.0f : -1.0f, post);
        for (const auto& a : anchors) write_record(a.angle, a.lut);
        out.flush();
        // A failed write leaves the stream's failbit or badbit set, which this conversion reports
        // after the flush.
        return static_cast<bool>(out);
    } catch (const std::exception&) {
        return false;
    }
}

bool lumivex_theme_file_serializer_v1::write_theme_to_file(const lumivex_theme_v1& theme, const std::string& path)
{
    if (!fits_format(theme)) return false;  // before the file is truncated
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    if (!write_theme_to_stream(theme, out)) return false;
    // close flushes the file buffer, so a failure there shows only in fail() afterwards.
    out.close();
    return !out.fail();
}

}  // namespace zt1
