/*
 * Writes and reads the component state blob: an 8-byte header of magic and count, then fixed
 * 48-byte records, each a descriptor copied byte for byte with the parameter id at offset 44.
 * Writers call the header function first and then append one record per parameter; readers must
 * check the header before fetching any record.
 */
#include "framework/component_state.h"

#include <bit>
#include <cstring>

namespace zt1 {

// Stored numbers are little-endian; the records are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little);

std::uint64_t component_state_size(std::int64_t count)
{
    // For a count of 3 this is 8 + 48 × 3 = 152 bytes.
    return component_state_header_size + parameter_state_record_size * static_cast<std::uint64_t>(count);
}

void write_component_state_header(std::vector<std::uint8_t>& out, std::int32_t count)
{
    const std::size_t at = out.size();
    out.resize(at + component_state_header_size);
    std::memcpy(out.data() + at, component_state_magic, 4);
    // The count is copied raw, so a negative count is stored as it is and read back as no records.
    std::memcpy(out.data() + at + 4, &count, 4);
}

void append_parameter_state_record(std::vector<std::uint8_t>& out, const parameter_state_record& record)
{
    const std::size_t at = out.size();
    out.resize(at + parameter_state_record_size);
    std::memcpy(out.data() + at, &record.descriptor, sizeof record.descriptor);
    const std::uint32_t id = record.id.value();
    std::memcpy(out.data() + at + 44, &id, 4);
}

bool read_component_state_header(const std::vector<std::uint8_t>& state, std::int32_t& count)
{
    if (state.size() < component_state_header_size) return false;
    if (std::memcmp(state.data(), component_state_magic, 4) != 0) return false;
    std::int32_t n = 0;
    std::memcpy(&n, state.data() + 4, 4);
    if (n < 0) n = 0;
    // The count comes from a host or a file: never trust it past the blob's end.
    if (component_state_size(n) > state.size()) return false;
    count = n;
    return true;
}

parameter_state_record read_parameter_state_record(const std::vector<std::uint8_t>& state, std::int32_t index)
{
    parameter_state_record record;
    // There is no bounds check here: index must lie in [0, count) for a count that the header
    // check accepted.
    const std::size_t at = component_state_header_size + parameter_state_record_size * static_cast<std::size_t>(index);
    std::memcpy(&record.descriptor, state.data() + at, sizeof record.descriptor);
    std::uint32_t id = 0;
    std::memcpy(&id, state.data() + at + 44, 4);
    record.id = object_id(id);
    return record;
}

}  // namespace zt1
