/*
 * Declares the buffer suite: New hands out host scratch memory, Dispose returns it, and the two
 * Get entries report sizes.
 */
#pragma once
// The buffer suite (version 2): host-managed scratch memory.
#include "platform/pssdk/ps_basic_types.h"

inline constexpr const char* kPSBufferSuite = "Photoshop Buffer Suite for Plug-ins";
inline constexpr std::int32_t kPSBufferSuiteVersion2 = 2;

struct PSBufferSuite2 {
    Ptr (*New)(std::uint32_t* requestedSize, std::uint32_t minimumSize);
    void (*Dispose)(Ptr* buffer);
    std::uint32_t (*GetSize)(Ptr buffer);
    std::uint32_t (*GetSpace)();
};
