#pragma once
// The colour-space suite: conversion of colours to the monitor's colours.
#include "platform/pssdk/ps_basic_types.h"

inline constexpr const char* kPSColorSpaceSuite = "Photoshop ColorSpace Suite for Plug-ins";
inline constexpr std::int32_t kPSColorSpaceSuiteVersion1 = 1;

// Only the entry the filter calls. Colours are four bytes each, A R G B.
struct PSColorSpaceSuite1 {
    SPErr (*ConvertToMonitorRGB)(std::int16_t colorSpace, void* inputData, void* outputData, std::uint32_t count);
};
