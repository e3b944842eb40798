// The file version this test program carries, as After Effects' executable
// carries its own: a VS_VERSIONINFO block for 23.5.0.52.
#include <cstdint>

#include "platform/win32/file_version.h"

namespace {

struct version_block {
    std::uint16_t length;
    std::uint16_t value_length;
    std::uint16_t type;
    char16_t key[16];
    std::uint16_t padding;
    VS_FIXEDFILEINFO value;
};
static_assert(sizeof(version_block) == 92);

[[gnu::used]] const version_block host_version{sizeof(version_block),
                                               sizeof(VS_FIXEDFILEINFO),
                                               0,
                                               u"VS_VERSION_INFO",
                                               0,
                                               {VS_FFI_SIGNATURE, 0x00010000, (23u << 16) | 5u, (0u << 16) | 52u,
                                                (23u << 16) | 5u, (0u << 16) | 52u, 0x3F, 0, 0x40004, 1, 0, 0, 0}};

}  // namespace
