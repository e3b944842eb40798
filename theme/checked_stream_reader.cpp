/*
 * Reads a stream in exact-sized pieces, failing whenever fewer bytes arrive, and tracks the bytes
 * left to the end so a length can be refused before any buffer grows. The constructor measures
 * that remainder once by seeking away and back; read subtracts each successful read from it, and
 * read_bytes loops over read.
 */
#include "theme/checked_stream_reader.h"

#include <algorithm>
#include <limits>

namespace zt1 {

checked_stream_reader::checked_stream_reader(std::istream& in)
    : in_(in), remaining_(std::numeric_limits<std::uint64_t>::max())
{
    if (!in_) return;
    const std::istream::pos_type here = in_.tellg();
    if (here == std::istream::pos_type(-1)) return;
    in_.seekg(0, std::ios::end);
    const std::istream::pos_type end = in_.tellg();
    in_.clear();
    in_.seekg(here);
    if (end != std::istream::pos_type(-1) && end >= here && in_) remaining_ = std::uint64_t(end - here);
}

bool checked_stream_reader::read(void* dst, std::size_t n)
{
    if (!fits(n)) return false;
    in_.read(static_cast<char*>(dst), static_cast<std::streamsize>(n));
    if (!in_ || in_.gcount() != static_cast<std::streamsize>(n)) return false;
    if (remaining_ != std::numeric_limits<std::uint64_t>::max()) remaining_ -= n;
    return true;
}

bool checked_stream_reader::read_bytes(std::uint64_t n, std::vector<char>& out)
{
    if (!fits(n)) return false;
    constexpr std::uint64_t chunk = 1u << 16;
    out.clear();
    while (out.size() < n) {
        // Each pass grows out by at most 64 KiB, so a stream whose end could not be measured and
        // that ends early never causes one allocation of the whole claimed n.
        const std::size_t step = std::size_t(std::min<std::uint64_t>(chunk, n - out.size()));
        const std::size_t at = out.size();
        out.resize(at + step);
        if (!read(out.data() + at, step)) return false;
    }
    return true;
}

}  // namespace zt1
