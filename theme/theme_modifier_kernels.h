#pragma once
// The modifiers over a whole table with AVX2. Declarations only: the code
// lives in a file compiled for processors that have AVX2.
#include <cstddef>
#include <cstdint>

namespace zt1 {

// Modifies the entries of cells (four floats a, r, g, b each) eight at a
// time, given the identity's hue, hue + 360, chroma and lightness per entry.
// A block where a lane would need fmodf is left as it was, and its byte in
// needs_fmod (one per block of eight) set. Returns the entries covered: count
// rounded down to a multiple of eight.
std::size_t modify_entries_avx2(float* cells, const float* h, const float* h360, const float* c, const float* l,
                                std::size_t count, float hue, float chroma, float luminance, std::uint8_t* needs_fmod);

}  // namespace zt1
