#pragma once
// The rows of an image shared out across the hardware's threads, in blocks
// of a few rows; the calling thread works too and hears of every finished
// block in order, so that it alone talks to the host.
#include <cstddef>
#include <functional>

namespace zt1 {

// Calls render(first, end) for the blocks of block_rows rows that cover
// [0, rows), each once, several at the same time when the image is big
// enough, and finished(k) on the calling thread for every block k in order,
// once k and every block before it are done. The first exception a block
// throws stops the blocks not yet started and is thrown again here after
// the others have finished.
void ps_render_rows(std::size_t rows, std::size_t block_rows, std::size_t row_pixels,
                    const std::function<void(std::size_t, std::size_t)>& render,
                    const std::function<void(std::size_t)>& finished);

}  // namespace zt1
