#pragma once
// The widest vector instructions the colour code may use in this process:
// AVX2 when the processor and the system support it, else SSE2. Every level
// gives the same bits; tests pick the narrower one to reach its code.
namespace zt1 {

enum class simd_level { sse2, avx2 };

simd_level active_simd();
bool simd_supported(simd_level level);
// False, and nothing changes, for a level the processor lacks.
bool use_simd(simd_level level);

}  // namespace zt1
