#pragma once
// The row conversions of ofx_row_conversion.cpp with AVX2, each over as many
// whole blocks of pixels as the row holds; they return how many pixels they
// did, and the caller does the rest. Declarations only: the code lives in a
// file compiled for processors that have AVX2.
#include <cstddef>

namespace zt1 {

std::size_t ofx_read_float_avx2(const unsigned char* from, float* to, std::size_t count);
std::size_t ofx_read_short_avx2(const unsigned char* from, float* to, std::size_t count);
std::size_t ofx_read_byte_avx2(const unsigned char* from, float* to, std::size_t count);
std::size_t ofx_write_float_avx2(const float* from, unsigned char* to, std::size_t count);
std::size_t ofx_write_short_avx2(const float* from, unsigned char* to, std::size_t count);
std::size_t ofx_write_byte_avx2(const float* from, unsigned char* to, std::size_t count);

}  // namespace zt1
