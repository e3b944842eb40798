#pragma once
// Result words of the plug-in API. Every number lives here and nowhere else.
#include "platform/pssdk/ps_basic_types.h"

inline constexpr OSErr noErr = 0;
// An exception escaped the plug-in's own code.
inline constexpr OSErr ps_err_exception = -1;
inline constexpr OSErr paramErr = -50;
inline constexpr OSErr memFullErr = -108;
inline constexpr OSErr nilHandleErr = -109;
inline constexpr OSErr userCanceledErr = -128;
// A descriptor item holds another type than the one asked for.
inline constexpr OSErr errCoercionFailed = -1700;
// A key of the read key array was not in the descriptor.
inline constexpr OSErr errMissingParameter = -1715;
// The host lacks a suite or a call failed.
inline constexpr OSErr errPlugInHostInsufficient = -30900;
inline constexpr OSErr errPlugInPropertyUndefined = -30901;
// A channel of a type the filter does not know.
inline constexpr OSErr errUnknownChannelType = -30910;
// Channel-port pixel layouts the host cannot serve.
inline constexpr OSErr errUnsupportedRowBits = -30911;
inline constexpr OSErr errUnsupportedColBits = -30912;
inline constexpr OSErr errUnsupportedBitOffset = -30913;
inline constexpr OSErr errUnsupportedDepth = -30914;

// Suite-level status of the basic suite.
inline constexpr SPErr kSPNoError = 0;
inline constexpr SPErr kSPSuiteNotFoundError = ps_four_char("S!Fd");
inline constexpr SPErr kSPBadParameterError = ps_four_char("Parm");
