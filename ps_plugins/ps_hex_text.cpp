/*
 * Encodes a byte vector as hexadecimal text in a new host handle and decodes such text back, using
 * only the handle procedures passed in. Handles are locked only while they are written or read.
 */
#include "ps_plugins/ps_hex_text.h"

#include <limits>

namespace zt1 {
namespace {

std::uint8_t digit_value(char c)
{
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    // Any other character counts as 0, so decoding rejects text only for its length, never for its
    // characters.
    return 0;
}

}  // namespace

Handle ps_hex_encode(const HandleProcs& procs, const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty() || !procs.newProc || !procs.lockProc || !procs.unlockProc) return nullptr;
    // The handle holds 2n+1 bytes in an int32, so n may be at most 1073741823, which gives exactly
    // 2147483647.
    if (bytes.size() > (static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) - 1) / 2) return nullptr;
    Handle h = procs.newProc(static_cast<std::int32_t>(2 * bytes.size() + 1));
    if (!h) return nullptr;
    Ptr p = procs.lockProc(h, false);
    if (!p) {
        if (procs.disposeProc) procs.disposeProc(h);
        return nullptr;
    }
    static constexpr char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // High digit first: the byte 0xA7 becomes 'a' then '7'.
        p[2 * i] = digits[bytes[i] >> 4];
        p[2 * i + 1] = digits[bytes[i] & 15];
    }
    p[2 * bytes.size()] = 0;
    procs.unlockProc(h);
    return h;
}

bool ps_hex_decode(const HandleProcs& procs, Handle text, std::vector<std::uint8_t>& bytes)
{
    if (!text || !procs.getSizeProc || !procs.lockProc || !procs.unlockProc) return false;
    const std::int32_t size = procs.getSizeProc(text);
    if (size <= 0) return false;
    Ptr p = procs.lockProc(text, false);
    if (!p) return false;
    std::size_t n = static_cast<std::size_t>(size);
    // Only one trailing NUL is dropped: the six bytes "0a1b\0\0" leave five, an odd count, and
    // fail.
    if (p[n - 1] == 0) --n;
    if (n == 0 || n % 2 != 0) {
        procs.unlockProc(text);
        return false;
    }
    bytes.resize(n / 2);
    for (std::size_t i = 0; i < n / 2; ++i)
        bytes[i] = static_cast<std::uint8_t>(digit_value(p[2 * i]) << 4 | digit_value(p[2 * i + 1]));
    procs.unlockProc(text);
    return true;
}

}  // namespace zt1
