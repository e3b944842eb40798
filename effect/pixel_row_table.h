#pragma once
// The colour table laid out for whole-row lookups: every blue run of 32
// entries gets a 33rd, a copy of its last, so the two blue neighbours of any
// grid point lie side by side, at the top edge too, and load as one.
#include <cstddef>
#include <vector>

#include "theme/lut_argb.h"

namespace zt1 {

class pixel_row_table {
public:
    static constexpr std::size_t edge = 32;
    static constexpr std::size_t green_step = edge + 1;
    static constexpr std::size_t red_step = edge * green_step;

    explicit pixel_row_table(const lut_argb<32>& table) : entries_(edge * red_step) { assign(table); }

    void assign(const lut_argb<32>& table);
    // Four floats a, r, g, b per entry; entry (r, g, b) at r * red_step + g * green_step + b.
    const float* floats() const { return &entries_.front().a; }

private:
    std::vector<argb_color> entries_;
};

}  // namespace zt1
