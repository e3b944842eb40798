#pragma once
// A row of mapped colours blended with the selection: result = source +
// (mapped - source) x mask, component by component, alpha included. result
// may be mapped.
#include <cstddef>

#include "framework/argb_color.h"

namespace zt1 {

void ps_blend_row(const argb_color* source, const argb_color* mapped, const argb_color* mask, argb_color* result,
                  std::size_t count);

}  // namespace zt1
