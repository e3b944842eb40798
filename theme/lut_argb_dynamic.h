#pragma once
// A colour table whose edge length is chosen at run time, as LUT files,
// presets and the LUT export carry it; point (r, g, b) at (r * N + g) * N + b,
// grid index k standing for k / (N - 1).

#include <cstdint>
#include <string>
#include <vector>

#include "framework/argb_color.h"
#include "theme/lut_argb.h"

namespace zt1 {

class lut_argb_dynamic {
public:
    // Points (0, 0, 0, 0); std::logic_error below edge 2.
    explicit lut_argb_dynamic(std::uint64_t edge);

    static lut_argb_dynamic from_lut_argb32(const lut_argb<32>& table);

    // std::out_of_range for an index outside the grid.
    argb_color get_point(std::uint64_t r, std::uint64_t g, std::uint64_t b) const;
    void reset_to_identity();

    // Trilinear, all four channels, single precision.
    lut_argb<32> resample_to_lut_argb32() const;
    lut_argb_dynamic resample(std::uint64_t target_edge) const;

    // ".cube" with edge 17 or 32 (std::logic_error otherwise) and ".3dl" with
    // 17 points per axis. False when the file could not be written; an
    // existing file is replaced only by a complete one.
    bool write_cube(const std::string& path, std::uint32_t edge, const std::string& title,
                    const std::string& author) const;
    bool write_3dl(const std::string& path, const std::string& title, const std::string& author) const;

    std::uint64_t edge;
    std::vector<argb_color> points;
    std::string title;  // never set by any operation

private:
    // std::logic_error when points does not hold edge^3 entries.
    void check_shape() const;
};

}  // namespace zt1
