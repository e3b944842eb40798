#pragma once
// The walk along a row that the row kernels share, in groups of pixels: the
// next group is located while this one is mapped, so the interpolations need
// not wait for the corners' round trip through memory. Every pixel is read
// before any at or after it is written: in may be out. Each kernel file hands
// in lambdas of its own, so every instance of the walk is local to the file
// and compiled for that file's instruction set only.
#include <cstddef>
#include <cstring>

namespace zt1 {

// locate(const float* pixels, Corners&) reads a group of pixels;
// map_one(const Corners&, int j, float* out) writes its pixel j.
template <std::size_t group, class Corners, class Locate, class Map>
void map_row_in_groups(const float* in, float* out, std::size_t count, Locate locate, Map map_one)
{
    Corners k[2];
    std::size_t i = 0;
    if (count >= group) {
        locate(in, k[0]);
        int now = 0;
        for (; i + 2 * group <= count; i += group, now ^= 1) {
            locate(in + 4 * (i + group), k[now ^ 1]);
            for (std::size_t j = 0; j < group; ++j) map_one(k[now], j, out + 4 * (i + j));
        }
        for (std::size_t j = 0; j < group; ++j) map_one(k[now], j, out + 4 * (i + j));
        i += group;
    }
    if (i == count) return;
    float rest[4 * group] = {};
    std::memcpy(rest, in + 4 * i, (count - i) * 4 * sizeof(float));
    locate(rest, k[0]);
    for (std::size_t j = 0; i + j < count; ++j) map_one(k[0], j, out + 4 * (i + j));
}

}  // namespace zt1
