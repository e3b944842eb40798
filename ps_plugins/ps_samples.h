#pragma once
// Document samples to floats and back. 8-bit samples hold 0..255, 16-bit
// samples 0..32768 (Photoshop's 16-bit range); 1.0 is full scale in both.
#include <cmath>
#include <cstdint>

namespace zt1 {

inline float ps_sample8_to_float(std::uint8_t v) { return static_cast<float>(v) / 255.0f; }

// 32768 reads as 1.0; 0 as a little below 0.
inline float ps_sample16_to_float(std::uint16_t v) { return (static_cast<float>(v) * 10.0f - 5.0f) / 327675.0f; }

// Anything that is not a number counts as black.
inline float ps_finite_or_zero(float f) { return std::isfinite(f) ? f : 0.0f; }

inline std::uint8_t ps_float_to_sample8(float f)
{
    f = ps_finite_or_zero(f);
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    return static_cast<std::uint8_t>(f * 255.0f);
}

// Rounded to the nearest level, so that every value ps_sample16_to_float
// reads comes back as it was. Black (0.0) lies exactly halfway between the
// readings of 0 and 1: ties go to the even level, so black stays 0. The float
// is bounded first only to keep the conversion defined; the clamp of the
// integer keeps 0 (which reads as slightly negative) at 0.
inline std::uint16_t ps_float_to_sample16(float f)
{
    f = ps_finite_or_zero(f);
    f = f < -1.0f ? -1.0f : (f > 2.0f ? 2.0f : f);
    const float x = (f * 327675.0f + 5.0f) / 10.0f;
    const float below = std::floor(x);
    long v = static_cast<long>(below);
    const float fraction = x - below;
    if (fraction > 0.5f || (fraction == 0.5f && v % 2 != 0)) ++v;
    return static_cast<std::uint16_t>(v < 0 ? 0 : (v > 32768 ? 32768 : v));
}

// Selection samples: 8-bit 0..255, 16-bit 0..32768, each giving [0, 1].
inline float ps_mask8_to_float(std::uint8_t v) { return static_cast<float>(v) / 255.0f; }

inline float ps_mask16_to_float(std::uint16_t v) { return v >= 32768 ? 1.0f : static_cast<float>(v) / 32768.0f; }

}  // namespace zt1
