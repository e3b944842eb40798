/*
 * Declares the document and channel descriptions the host hands a filter, and the channel-ports
 * suite that moves pixels between a channel's port and plug-in memory. Channels of one group form
 * a linked list through next. Each channel carries a port to read from and a writePort, along with
 * its bounds and depth.
 */
#pragma once
// Channel descriptions of the document and the channel-ports suite that
// reads and writes their pixels.
#include "platform/pssdk/ps_basic_types.h"

struct PIChannelPortDesc;
using PIChannelPort = PIChannelPortDesc*;

// Channel types a document reports.
inline constexpr std::int16_t ctUnspecified = 0;
inline constexpr std::int16_t ctRed = 1;
inline constexpr std::int16_t ctGreen = 2;
inline constexpr std::int16_t ctBlue = 3;
inline constexpr std::int16_t ctCyan = 4;
inline constexpr std::int16_t ctMagenta = 5;
inline constexpr std::int16_t ctYellow = 6;
inline constexpr std::int16_t ctBlack = 7;
inline constexpr std::int16_t ctL = 8;
inline constexpr std::int16_t ctA = 9;
inline constexpr std::int16_t ctB = 10;
inline constexpr std::int16_t ctTransparency = 16;
inline constexpr std::int16_t ctSelectionMask = 19;

struct ReadChannelDesc {
    std::int32_t minVersion;
    std::int32_t maxVersion;
    ReadChannelDesc* next;
    PIChannelPort port;
    VRect bounds;
    std::int32_t depth;
    // Holds one of the channel-type constants above, such as ctRed or ctTransparency.
    std::int16_t channelType;
    const char* name;
    PIChannelPort writePort;
};

struct ReadImageDocumentDesc {
    std::int32_t minVersion;
    std::int32_t maxVersion;
    std::int32_t imageMode;
    std::int32_t depth;
    VRect bounds;
    // Heads of channel lists: the composite colour channels, transparency and the selection, each
    // possibly holding several entries.
    ReadChannelDesc* targetCompositeChannels;
    ReadChannelDesc* targetTransparency;
    ReadChannelDesc* selection;
};

// A block of plug-in memory: rows rowBits apart, samples colBits apart.
struct PixelMemoryDesc {
    void* data;
    // Strides are counted in bits, not bytes. For one 8-bit channel of a 100-pixel-wide block,
    // colBits is 8 and rowBits is 800.
    std::int32_t rowBits;
    std::int32_t colBits;
    std::int32_t bitOffset;
    std::int32_t depth;
};

struct PSScaling {
    VRect sourceRect;
    VRect destinationRect;
};

inline constexpr const char* kPSChannelPortsSuite = "Photoshop ChannelPorts Suite for Plug-ins";
inline constexpr std::int32_t kPSChannelPortsSuiteVersion3 = 3;

// Only the entries the filter calls.
struct PSChannelPortsSuite1 {
    SPErr (*CanRead)(PIChannelPort port, Boolean* canRead);
    SPErr (*CanWrite)(PIChannelPort port, Boolean* canWrite);
    SPErr (*ReadPixelsFromLevel)(PIChannelPort port, std::int32_t level, VRect* writeRect,
                                 const PixelMemoryDesc* destination);
    SPErr (*WritePixelsToBaseLevel)(PIChannelPort port, VRect* writeRect, const PixelMemoryDesc* source);
    SPErr (*ReadScaledPixels)(PIChannelPort port, VRect* readRect, const PSScaling* scaling,
                              const PixelMemoryDesc* destination);
};
