#pragma once
// The "s1vc" state blob of a component: magic, record count, then one 48-byte
// record per parameter in index order. A derived component appends its own
// data after the records.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/object_id.h"
#include "framework/parameter_descriptor.h"

namespace zt1 {

inline constexpr std::uint8_t component_state_magic[4] = {'s', '1', 'v', 'c'};
inline constexpr std::size_t component_state_header_size = 8;
inline constexpr std::size_t parameter_state_record_size = 48;

struct parameter_state_record {
    parameter_descriptor descriptor;
    object_id id;
};

static_assert(sizeof(parameter_state_record) == parameter_state_record_size);
static_assert(offsetof(parameter_state_record, id) == 44);

// 8 + 48 x count, in 64 bits so no count from outside can wrap it.
std::uint64_t component_state_size(std::int64_t count);

// The header of a blob of count records; append the records after it.
void write_component_state_header(std::vector<std::uint8_t>& out, std::int32_t count);
void append_parameter_state_record(std::vector<std::uint8_t>& out, const parameter_state_record& record);

// Reads the magic and the count. False when the blob is too short for its
// header, has another magic or is too short for the records its count
// promises. A count of 0 or less is read as no records.
bool read_component_state_header(const std::vector<std::uint8_t>& state, std::int32_t& count);

// Record index of a blob whose header read_component_state_header accepted.
parameter_state_record read_parameter_state_record(const std::vector<std::uint8_t>& state, std::int32_t index);

}  // namespace zt1
