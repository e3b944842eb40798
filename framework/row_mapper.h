#pragma once
// The one way an image goes through a component: rows of a source plane are
// decoded, mapped and encoded into a destination plane, through the
// component's row interface when it has one and process_pixel otherwise.
#include <cstdint>

#include "framework/band_runner.h"
#include "framework/icomponent_v1.h"
#include "framework/irow_processor_v1.h"
#include "framework/pixel_plane.h"

namespace zt1 {

struct row_window {
    std::int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x2, y2 exclusive
};

// Maps the part of a window that both planes cover; everything else of the
// destination stays as it was. Pixel (x, y) reaches the component with
// those coordinates. Destination and source may be the same memory, pixel
// for pixel, but must not overlap otherwise. Nothing is allocated: the
// colours go through the stack in pieces. The planes' memory and the
// component outlive the mapper.
class row_mapper {
public:
    row_mapper(icomponent_v1& component, const pixel_plane& source, const pixel_plane& destination, row_window window);
    // The same for a caller that has already found the row interface.
    row_mapper(irow_processor_v1& rows, const pixel_plane& source, const pixel_plane& destination, row_window window);
    // The same for a caller that has already looked for it: rows is the
    // component's row interface, or null when it has none.
    row_mapper(icomponent_v1& component, irow_processor_v1* rows, const pixel_plane& source,
               const pixel_plane& destination, row_window window);

    // Whether bands may run on several threads at once: only the row
    // interface promises that.
    bool parallel() const { return rows_ != nullptr; }
    std::int64_t first_row() const { return y1_; }
    std::int64_t end_row() const { return y2_; }
    std::int64_t row_pixels() const { return x2_ > x1_ ? x2_ - x1_ : 0; }

    // Rows [first, end) of the covered part; from several threads at once
    // when parallel(). Throws what the component throws.
    void map(std::int64_t first, std::int64_t end) const;

private:
    void clip(row_window window);
    void map_piece(std::int64_t x, std::int64_t y, argb_color* colours, std::size_t count) const;

    icomponent_v1* component_ = nullptr;
    irow_processor_v1* rows_ = nullptr;
    pixel_plane source_;
    pixel_plane destination_;
    std::int64_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

// Maps the window in bands on the runner, or on the calling thread alone
// when the component has no row interface. The first exception a band
// throws comes out here once the others have ended.
void map_rows(icomponent_v1& component, const pixel_plane& source, const pixel_plane& destination, row_window window,
              const band_runner& runner);
void map_rows(const row_mapper& mapper, const band_runner& runner);

}  // namespace zt1
