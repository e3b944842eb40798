#pragma once
// What the test filter module (ps_invert_module.cpp) leaves behind, so the
// tests can check the fake host against it.
#include "platform/pssdk/ps_basic_types.h"

namespace zt1::test {

// Registry entry the module keeps its run count in.
inline constexpr const char* ps_invert_registry_key = "lumivex-ps-invert-test-module";
// 'runs': int32 completed runs; 'seen': text summary of the replayed descriptor;
// 'dlog': one byte, 1 when the last Start would have shown its dialog.
inline constexpr std::uint32_t ps_invert_key_runs = ps_four_char("runs");
inline constexpr std::uint32_t ps_invert_key_seen = ps_four_char("seen");
inline constexpr std::uint32_t ps_invert_key_dialog = ps_four_char("dlog");

// Keys of the descriptor the module records at Finish.
inline constexpr std::uint32_t ps_invert_key_float = ps_four_char("flot");    // 0.5
inline constexpr std::uint32_t ps_invert_key_integer = ps_four_char("intg");  // the run count
inline constexpr std::uint32_t ps_invert_key_enum = ps_four_char("enum");     // type 'PRVT', 'PRV3'
inline constexpr std::uint32_t ps_invert_key_boolean = ps_four_char("bool");  // true
inline constexpr std::uint32_t ps_invert_key_object = ps_four_char("objc");   // 'RGBC' 127, 63, 255
inline constexpr std::uint32_t ps_invert_key_text = ps_four_char("text");     // "00abff" and NUL

}  // namespace zt1::test
