#pragma once
// The sequence data of one effect instance: magic "1xea", the length N of
// the component state that follows, the 64-bit instance id, then the state.
// Little-endian, no padding; the handle is N + 16 bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/icomponent_v1.h"

namespace zt1 {

inline constexpr std::uint32_t aex_sequence_magic = 0x61657831;
inline constexpr std::size_t aex_sequence_header_size = 16;

struct aex_sequence_header {
    std::uint32_t magic = aex_sequence_magic;
    std::int32_t length = 0;
    std::uint64_t id = 0;
};

// False when the block is null or smaller than the header.
bool aex_read_sequence_header(const void* block, std::size_t size, aex_sequence_header& header);
void aex_write_sequence_header(void* block, const aex_sequence_header& header);
// 0 <= N <= size - 16: the stored state lies inside the block.
bool aex_stored_state_fits(const aex_sequence_header& header, std::size_t size);

// The registered component for the block's instance id; empty for a null or
// too small block or an id that is not registered.
std::shared_ptr<icomponent_v1> aex_find_component(const void* block, std::size_t size);

}  // namespace zt1
