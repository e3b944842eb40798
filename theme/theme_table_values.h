#pragma once
// What a theme's stored angles and tables may hold so that every table a
// rebuild makes, and every pixel looked up in it, stays finite: finite
// numbers, whose spread per channel leaves room for interpolating between
// any two entries without overflow.

#include <cfloat>

#include "theme/lut_argb.h"

namespace zt1 {

// The widest range the values of one channel may span.
inline constexpr float max_table_spread = FLT_MAX / 2.0f;

bool is_usable_angle(float angle);
// r, g and b of every entry; alpha is never stored.
bool is_usable_table(const lut_argb<32>& table);

}  // namespace zt1
