#pragma once
// What the fake host's opaque API pointers point to: channel ports, action
// descriptors and the read and write tokens of descriptor handles.
#include <cstdint>
#include <vector>

#include "tests/hosts/ps/ps_descriptor.h"
#include "tests/hosts/ps/ps_document.h"

struct PIChannelPortDesc {
    zt1::test::ps_channel* channel;
    std::int32_t width;
    std::int32_t height;
    bool write;
};

struct ActionDescriptor {
    zt1::test::ps_descriptor descriptor;
};

struct PIOpaqueReadDescriptor {
    zt1::test::ps_descriptor descriptor;
    std::vector<std::uint32_t> expected;  // keys of the key array not yet returned
    std::size_t next = 0;
    const zt1::test::ps_descriptor_value* current = nullptr;
    std::int16_t error = 0;  // the first failed get
};

struct PIOpaqueWriteDescriptor {
    zt1::test::ps_descriptor descriptor;
};
