/*
 * A row_mapper clips its window against both planes once, at construction. map then walks each row
 * in pieces through a stack buffer: decode with the source codec, map through the row interface or
 * pixel by pixel, encode with the destination codec. map_rows picks the runner or a single thread
 * depending on whether a row interface exists.
 */
#include "framework/row_mapper.h"

#include <algorithm>
#include <cstddef>

namespace zt1 {
namespace {

// Short pieces keep the reads from the source spread among the mapping
// work, so memory and arithmetic overlap: 512 pixels rendered float frames
// about a tenth slower.
constexpr std::int64_t piece = 64;

}  // namespace

// Looks up the row interface and delegates to the constructor that takes it.
row_mapper::row_mapper(icomponent_v1& component, const pixel_plane& source, const pixel_plane& destination,
                       row_window window)
    : row_mapper(component, find_row_processor(component), source, destination, window)
{}

row_mapper::row_mapper(icomponent_v1& component, irow_processor_v1* rows, const pixel_plane& source,
                       const pixel_plane& destination, row_window window)
    : component_(&component), rows_(rows), source_(source), destination_(destination)
{
    clip(window);
}

// component_ stays null here; rows_ is set, so map_piece never reaches it.
row_mapper::row_mapper(irow_processor_v1& rows, const pixel_plane& source, const pixel_plane& destination,
                       row_window window)
    : rows_(&rows), source_(source), destination_(destination)
{
    clip(window);
}

void row_mapper::clip(row_window window)
{
    // Worked out once, not per row or pixel.
    x1_ = std::max({window.x1, source_.x1, destination_.x1});
    x2_ = std::min({window.x2, source_.x2, destination_.x2});
    y1_ = std::max({window.y1, source_.y1, destination_.y1});
    y2_ = std::min({window.y2, source_.y2, destination_.y2});
    // An empty intersection collapses to zero size, so row_pixels is 0 and map runs no rows.
    // Example: window x 0..10 and source x 20..30 give x1 20 and x2 10, both then 20.
    if (x2_ <= x1_ || y2_ <= y1_) x2_ = x1_, y2_ = y1_;
}

void row_mapper::map_piece(std::int64_t x, std::int64_t y, argb_color* colours, std::size_t count) const
{
    if (rows_) {
        // The same buffer is both input and output, so the row interface works in place.
        rows_->process_row(x, y, {colours, count}, {colours, count});
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const argb_color in = colours[i];
        // out starts as a copy of in, so a component that writes nothing leaves the pixel
        // unchanged.
        argb_color out = in;
        component_->process_pixel(x + static_cast<std::int64_t>(i), y, in, out);
        colours[i] = out;
    }
}

void row_mapper::map(std::int64_t first, std::int64_t end) const
{
    // Bands reaching outside the covered rows are cut to them, and a band entirely outside does
    // nothing.
    first = std::max(first, y1_);
    end = std::min(end, y2_);
    const pixel_codec* in = source_.codec;
    const pixel_codec* out = destination_.codec;
    argb_color colours[piece];
    for (std::int64_t y = first; y < end; ++y)
        for (std::int64_t x = x1_; x < x2_; x += piece) {
            // The last piece is shorter: a 150-pixel row goes as 64, 64 and 22.
            const auto count = static_cast<std::size_t>(std::min(x2_ - x, piece));
            if (in)
                in->read(source_.at(x, y), colours, count);
            else
                std::fill(colours, colours + count, argb_color{});
            map_piece(x, y, colours, count);
            // With no destination codec the piece is still mapped, but the result is dropped.
            if (out) out->write(colours, destination_.at(x, y), count);
        }
}

void map_rows(const row_mapper& mapper, const band_runner& runner)
{
    // Without a row interface the bands run one after another, since process_pixel carries no
    // promise of concurrent calls.
    const band_runner& chosen = mapper.parallel() ? runner : runner.on_one_thread();
    chosen.run(mapper.first_row(), mapper.end_row(), mapper.row_pixels(),
               [&mapper](std::int64_t first, std::int64_t end) { mapper.map(first, end); });
}

void map_rows(icomponent_v1& component, const pixel_plane& source, const pixel_plane& destination, row_window window,
              const band_runner& runner)
{
    map_rows(row_mapper(component, source, destination, window), runner);
}

}  // namespace zt1
