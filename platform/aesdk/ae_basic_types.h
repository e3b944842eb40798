#pragma once
// Scalar and opaque types shared by every After Effects record and suite.
// Our own declarations, laid out for this tree's plug-ins and test hosts.
#include <cstdint>

using A_long = std::int32_t;
using A_u_long = std::uint32_t;
using A_short = std::int16_t;
using A_u_short = std::uint16_t;
using A_char = char;
using A_u_char = std::uint8_t;
using A_Boolean = std::uint8_t;
using A_Err = A_long;
using A_FpLong = double;
using A_FpShort = float;

using PF_Err = A_long;
using PF_Boolean = A_Boolean;
using PF_Fixed = A_long;
using PF_FpLong = double;
using PF_FpShort = float;
using PF_ParamIndex = A_long;
using PF_ParamValue = A_long;
using PF_ParamType = A_long;
using PF_ParamFlags = A_long;
using PF_ParamUIFlags = A_long;
using PF_ChangeFlags = A_long;
using PF_WorldFlags = A_long;
using PF_OutFlags = A_long;
using PF_OutFlags2 = A_long;

// A relocatable host block: the handle points at the block pointer, so
// `*handle` is the block while the handle lives (locked or not).
using PF_Handle = void**;

// The host's reference to the effect instance a command is about.
struct PF_ProgressInfo;
using PF_ProgPtr = PF_ProgressInfo*;

struct PF_Rect {
    A_long left;
    A_long top;
    A_long right;
    A_long bottom;
};
using PF_UnionableRect = PF_Rect;

struct PF_SpecVersion {
    A_short major;
    A_short minor;
};
