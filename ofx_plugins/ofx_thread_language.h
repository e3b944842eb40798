#pragma once
// The primary language of the calling thread's locale, as Windows numbers it.
namespace zt1 {

inline constexpr int primary_language_german = 7;
inline constexpr int primary_language_english = 9;

int ofx_thread_primary_language();

}  // namespace zt1
