/*
 * Stores a theme as one fixed-size state record of state_size bytes at a caller-given offset in a
 * byte vector: magic, version, uid, a zero-padded name field, a 16-bit slot count and 11 record
 * slots, the first being the post-processing slot. Writing zeroes the whole record and fills only
 * the used slots. Reading checks bounds, magic, version and count, decodes and validates every
 * slot into locals, and changes the theme only once all of them pass.
 */
#include "theme/lumivex_theme_state_serializer_v1.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

#include "theme/little_endian.h"
#include "theme/theme_lut_record.h"
#include "theme/theme_table_values.h"

namespace zt1 {

namespace {

constexpr char state_magic[4] = {'1', 'v', 's', 'l'};
constexpr std::uint32_t version_written = 3;

// Field offsets of the record.
constexpr std::size_t at_magic = 0, at_version = 4, at_uid = 8, at_name = 12, at_count = 114, at_records = 116;
constexpr std::size_t slots = 11;
constexpr std::size_t state_size = at_records + slots * theme_lut_record::encoded_size;
static_assert(state_size == 4325580);

}  // namespace

std::uint64_t lumivex_theme_state_serializer_v1::get_state_size() { return state_size; }

bool lumivex_theme_state_serializer_v1::write_theme_to_vector(const lumivex_theme_v1& theme,
                                                              std::vector<std::uint8_t>& bytes, std::uint64_t offset)
{
    static_assert(max_luts == slots && name_length == at_count - 1 - at_name);
    const auto all_anchors = theme.get_luts();
    // Only the first max_luts - 1 anchors fit beside the post slot; with 14 anchors, the last 4
    // are neither stored nor checked.
    const std::size_t anchor_count = std::min<std::size_t>(all_anchors.size(), max_luts - 1);
    for (std::size_t i = 0; i < anchor_count; ++i)
        if (!all_anchors[i].lut) return false;
    // Rejects an offset whose end would overflow size_t before resize computes it.
    if (offset > std::numeric_limits<std::size_t>::max() - state_size) return false;
    try {
        bytes.resize(std::size_t(offset) + state_size);
    } catch (const std::exception&) {
        return false;
    }
    std::uint8_t* entry = bytes.data() + offset;
    // Zeroing first leaves unused slots and the name padding as zero bytes; the name copy stops at
    // name_length - 1 bytes, so a zero byte always follows it inside the field.
    std::memset(entry, 0, state_size);

    std::memcpy(entry + at_magic, state_magic, 4);
    little_endian::put_u32(entry + at_version, version_written);
    little_endian::put_u32(entry + at_uid, theme.get_uuid());
    const std::string name = theme.get_name();
    std::memcpy(entry + at_name, name.data(), std::min<std::size_t>(name.size(), name_length - 1));
    little_endian::put_u16(entry + at_count, std::uint16_t(anchor_count + 1));

    theme_lut_record record;
    record.edge = 0;  // the state record stores 0 here, unlike the theme file
    const auto post = theme.get_post_processing_lut();
    record.angle = post ? 1.0f : -1.0f;
    // One record object is reused for every slot; each encode overwrites angle and table, while
    // edge stays 0.
    record.table = post;
    record.encode(entry + at_records);
    for (std::size_t i = 0; i < anchor_count; ++i) {
        record.angle = all_anchors[i].angle;
        record.table = all_anchors[i].lut;
        record.encode(entry + at_records + (i + 1) * theme_lut_record::encoded_size);
    }
    return true;
}

bool lumivex_theme_state_serializer_v1::read_theme_from_vector(lumivex_theme_v1& theme,
                                                               const std::vector<std::uint8_t>& bytes,
                                                               std::uint64_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < state_size) return false;
    const std::uint8_t* entry = bytes.data() + offset;
    if (std::memcmp(entry + at_magic, state_magic, 4) != 0) return false;
    const std::uint32_t version = little_endian::get_u32(entry + at_version);
    if (version == 0) return false;
    const std::uint16_t count = little_endian::get_u16(entry + at_count);
    // Counts run from 1 to max_luts; anything else is refused.
    if (count == 0 || count > max_luts) return false;

    const char* name_field = reinterpret_cast<const char*>(entry + at_name);
    const void* end = std::memchr(name_field, 0, name_length);
    // A name that fills all name_length bytes without a zero is taken whole.
    const std::size_t name_size = end ? std::size_t(static_cast<const char*>(end) - name_field) : name_length;

    try {
        std::shared_ptr<lut_argb<32>> post;
        bool post_slot_read = false;
        std::vector<theme_lut_record> anchors;
        for (std::size_t j = 0; j < count; ++j) {
            theme_lut_record record = theme_lut_record::decode(entry + at_records + j * theme_lut_record::encoded_size);
            // Versions 1 and 2 have no post slot, so their slot 0 is an anchor.
            if (j == 0 && version >= 3) {
                post_slot_read = true;
                if (record.angle > 0.0f) {
                    if (!is_usable_table(*record.table)) return false;
                    post = std::move(record.table);
                }
                continue;
            }
            // Blending must not meet a number that is not finite.
            if (!is_usable_angle(record.angle) || !is_usable_table(*record.table)) return false;
            anchors.push_back(std::move(record));
        }
        // The theme is changed only here, after every slot has passed, and its version is set to 0
        // because the state record stores none.
        theme.set_head_info(std::string(name_field, name_size), little_endian::get_u32(entry + at_uid), 0);
        if (post_slot_read && post) theme.set_post_processing_lut(std::move(post));
        for (theme_lut_record& a : anchors) theme.add_anchor_lut(std::move(a.table), a.angle);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace zt1
