#include "framework/simd_level.h"

#include <atomic>

namespace zt1 {
namespace {

std::atomic<simd_level>& chosen()
{
    static std::atomic<simd_level> level{simd_supported(simd_level::avx2) ? simd_level::avx2 : simd_level::sse2};
    return level;
}

}  // namespace

bool simd_supported(simd_level level)
{
#if defined(__x86_64__) || defined(__i386__)
    // Checks the system saves the wide registers too, not only the processor.
    if (level == simd_level::avx2) return __builtin_cpu_supports("avx2");
    return true;
#else
    return false;
#endif
}

simd_level active_simd() { return chosen().load(std::memory_order_relaxed); }

bool use_simd(simd_level level)
{
    if (!simd_supported(level)) return false;
    chosen().store(level, std::memory_order_relaxed);
    return true;
}

}  // namespace zt1
