#pragma once
// The four-character codes the filter uses: property keys, descriptor keys
// and types, and the keys of its plug-in resources.
#include "platform/pssdk/ps_basic_types.h"

// Host properties.
inline constexpr PIType kPhotoshopSignature = ps_four_char("8BIM");
inline constexpr PIType propVersion = ps_four_char("vers");

// Descriptor item types.
inline constexpr std::uint32_t typeInteger = ps_four_char("long");
inline constexpr std::uint32_t typeFloat = ps_four_char("doub");
inline constexpr std::uint32_t typeBoolean = ps_four_char("bool");
inline constexpr std::uint32_t typeChar = ps_four_char("TEXT");
inline constexpr std::uint32_t typeEnumerated = ps_four_char("enum");
inline constexpr std::uint32_t typeObject = ps_four_char("Objc");
inline constexpr std::uint32_t typeRawData = ps_four_char("tdta");
inline constexpr std::uint32_t typeNull = ps_four_char("null");
inline constexpr std::uint32_t typeImageReference = ps_four_char("#ImR");

// Colour object and its integer keys (trailing blanks are part of the code).
inline constexpr std::uint32_t classRGBColor = ps_four_char("RGBC");
inline constexpr std::uint32_t keyRed = ps_four_char("Rd  ");
inline constexpr std::uint32_t keyGreen = ps_four_char("Grn ");
inline constexpr std::uint32_t keyBlue = ps_four_char("Bl  ");

// Plug-in property list (PiPL) keys.
inline constexpr std::uint32_t PIKindProperty = ps_four_char("kind");
inline constexpr std::uint32_t PINameProperty = ps_four_char("name");
inline constexpr std::uint32_t PICategoryProperty = ps_four_char("catg");
inline constexpr std::uint32_t PIVersionProperty = ps_four_char("vers");
inline constexpr std::uint32_t PIComponentProperty = ps_four_char("cmpt");
inline constexpr std::uint32_t PIWin64X86CodeProperty = ps_four_char("8664");
inline constexpr std::uint32_t PIHasTerminologyProperty = ps_four_char("hstm");
inline constexpr std::uint32_t PIImageModesProperty = ps_four_char("mode");
inline constexpr std::uint32_t PIEnableInfoProperty = ps_four_char("enbl");
inline constexpr std::uint32_t PIFilterLayerSupportProperty = ps_four_char("flly");
inline constexpr std::uint32_t PIWinScaleProperty = ps_four_char("wnsc");
inline constexpr std::uint32_t PIFilterCaseInfoProperty = ps_four_char("fici");
inline constexpr std::uint32_t PIFilterKind = ps_four_char("8BFM");
