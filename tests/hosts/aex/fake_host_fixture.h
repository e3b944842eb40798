#pragma once
// Shared by the fake host's own tests: the inverting test effect and
// layers with a recognisable pattern.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/hosts/aex/fake_aex_host.h"
#include "tests/hosts/aex/host_scenarios.h"

namespace zt1::fake_aex::testing {

inline const char* inverting_effect() { return INVERTING_TEST_EFFECT; }

// Every pixel different: red from x, green from y, blue from both.
inline pixel_world pattern8(int w, int h)
{
    pixel_world p(w, h, pixel_depth::bits8);
    p.fill8([](int x, int y) {
        return PF_Pixel{A_u_char(200 + x % 50), A_u_char(x * 7), A_u_char(y * 11), A_u_char(x * y)};
    });
    return p;
}

inline pixel_world pattern16(int w, int h)
{
    pixel_world p(w, h, pixel_depth::bits16);
    p.fill16([](int x, int y) {
        return PF_Pixel16{A_u_short(32768 - x), A_u_short(x * 1000), A_u_short(y * 999),
                          A_u_short(x == 0 ? 32768 : x * y)};
    });
    return p;
}

inline PF_Pixel inverted(PF_Pixel p)
{
    return {p.alpha, A_u_char(255 - p.red), A_u_char(255 - p.green), A_u_char(255 - p.blue)};
}

inline PF_Pixel16 inverted(PF_Pixel16 p)
{
    return {p.alpha, A_u_short(32768 - p.red), A_u_short(32768 - p.green), A_u_short(32768 - p.blue)};
}

inline bool same(const PF_Pixel& a, const PF_Pixel& b)
{
    return a.alpha == b.alpha && a.red == b.red && a.green == b.green && a.blue == b.blue;
}
inline bool same(const PF_Pixel16& a, const PF_Pixel16& b)
{
    return a.alpha == b.alpha && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The test effect's sequence record: magic, renders, amount seen at frame
// set-up, last changed parameter.
struct test_record {
    std::uint32_t magic;
    std::int32_t renders;
    std::int32_t frame_setup_amount;
    std::int32_t last_changed_param;
};

inline test_record record_of(fake_aex_host& host, const effect_instance& inst)
{
    const auto bytes = host.handles().bytes(inst.sequence_data);
    test_record r{};
    if (bytes.size() >= sizeof r) std::memcpy(&r, bytes.data(), sizeof r);
    return r;
}

}  // namespace zt1::fake_aex::testing
