#pragma once
// Reads fields from a stream of outside data: every read is checked, and a
// length field can be weighed against the bytes that really remain before
// anything is allocated for it.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <vector>

namespace zt1 {

class checked_stream_reader {
public:
    explicit checked_stream_reader(std::istream& in);

    // False when fewer than n bytes could be read.
    bool read(void* dst, std::size_t n);

    // False when n bytes are known not to remain. On a stream that cannot
    // seek the answer is always true; read_bytes then still grows its buffer
    // only as data arrives.
    bool fits(std::uint64_t n) const { return n <= remaining_; }

    bool read_bytes(std::uint64_t n, std::vector<char>& out);

private:
    std::istream& in_;
    std::uint64_t remaining_;
};

}  // namespace zt1
