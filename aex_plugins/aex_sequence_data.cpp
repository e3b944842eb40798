/*
 * Reads and writes the 16-byte sequence header field by field with memcpy, so the block needs no
 * alignment, and looks up an instance's component in the registry by the header's id.
 */
#include "aex_plugins/aex_sequence_data.h"

#include <cstring>

#include "aex_plugins/aex_component_registry.h"

namespace zt1 {

bool aex_read_sequence_header(const void* block, std::size_t size, aex_sequence_header& header)
{
    if (!block || size < aex_sequence_header_size) return false;
    const auto* b = static_cast<const std::uint8_t*>(block);
    std::memcpy(&header.magic, b, 4);
    std::memcpy(&header.length, b + 4, 4);
    std::memcpy(&header.id, b + 8, 8);
    return true;
}

void aex_write_sequence_header(void* block, const aex_sequence_header& header)
{
    auto* b = static_cast<std::uint8_t*>(block);
    std::memcpy(b, &header.magic, 4);
    std::memcpy(b + 4, &header.length, 4);
    std::memcpy(b + 8, &header.id, 8);
}

bool aex_stored_state_fits(const aex_sequence_header& header, std::size_t size)
{
    // size is checked first so that size - 16 cannot wrap; with a 20-byte block a length of 4 fits
    // and 5 does not.
    return size >= aex_sequence_header_size && header.length >= 0 &&
           std::size_t(header.length) <= size - aex_sequence_header_size;
}

std::shared_ptr<icomponent_v1> aex_find_component(const void* block, std::size_t size)
{
    aex_sequence_header header;
    if (!aex_read_sequence_header(block, size, header)) return nullptr;
    return aex_component_registry::instance().find(header.id);
}

}  // namespace zt1
