/*
 * Builds a fake host around the compiled test filter and reads back what that filter stored in the
 * process-wide descriptor registry under ps_invert_registry_key. Each reader goes through
 * invert_registry_item, which yields empty bytes when the entry or the key is absent. A filter
 * that never ran therefore reads as -1 runs, an empty summary and no dialog.
 */
#pragma once
// The fake Photoshop with the test filter loaded, and what that filter left
// in the descriptor registry.
#include <cstring>
#include <memory>
#include <string>

#include "tests/hosts/ps/ps_fake_host.h"
#include "tests/hosts/ps/ps_invert_module.h"

namespace zt1::test {

inline std::unique_ptr<ps_fake_host> make_invert_host()
{
    return std::make_unique<ps_fake_host>(LUMIVEX_PS_INVERT_MODULE);
}

inline std::vector<std::uint8_t> invert_registry_item(std::uint32_t key)
{
    const ps_descriptor_registry::entry* e = ps_descriptor_registry::process().find(ps_invert_registry_key);
    const ps_descriptor_value* v = e ? e->descriptor.find(key) : nullptr;
    return v ? v->bytes : std::vector<std::uint8_t>{};
}

inline std::int32_t invert_runs()
{
    const std::vector<std::uint8_t> bytes = invert_registry_item(ps_invert_key_runs);
    std::int32_t runs = -1;
    // Only an item of exactly four bytes is taken; any other length leaves the -1.
    if (bytes.size() == sizeof runs) std::memcpy(&runs, bytes.data(), sizeof runs);
    return runs;
}

inline std::string invert_seen()
{
    const std::vector<std::uint8_t> bytes = invert_registry_item(ps_invert_key_seen);
    return std::string(bytes.begin(), bytes.end());
}

inline bool invert_dialog_requested()
{
    const std::vector<std::uint8_t> bytes = invert_registry_item(ps_invert_key_dialog);
    return bytes.size() == 1 && bytes[0] == 1;
}

}  // namespace zt1::test
