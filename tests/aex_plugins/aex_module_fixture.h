#pragma once
// The adapter as a host meets it: the test module (the adapter around the
// test component) loaded by the fake After Effects host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/aex_plugins/aex_test_component.h"
#include "tests/hosts/aex/fake_aex_host.h"
#include "tests/hosts/aex/host_scenarios.h"

namespace zt1::aex_testing {

using namespace zt1::fake_aex;

inline const char* test_module() { return LUMIVEX_AEX_TEST_MODULE; }

// Host parameter indices of the test component.
inline constexpr int strength_index = 1;
inline constexpr int steps_index = 2;
inline constexpr int bypass_index = 3;
inline constexpr int tint_index = 4;
inline constexpr int radius_index = 5;
inline constexpr int gain_index = 6;

inline pixel_world pattern8(int w, int h)
{
    pixel_world p(w, h, pixel_depth::bits8);
    p.fill8([](int x, int y) {
        return PF_Pixel{A_u_char(255 - x), A_u_char(x * 37 + y), A_u_char(y * 23 + 5), A_u_char(x * y * 3)};
    });
    return p;
}

inline pixel_world pattern16(int w, int h)
{
    pixel_world p(w, h, pixel_depth::bits16);
    p.fill16([](int x, int y) {
        return PF_Pixel16{A_u_short(32768 - x), A_u_short(x * 3001 + y), A_u_short(y * 2999), A_u_short(x * y * 97)};
    });
    return p;
}

inline bool same(const PF_Pixel& a, const PF_Pixel& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool same(const PF_Pixel16& a, const PF_Pixel16& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The header of an instance's sequence data.
struct sequence_header {
    std::uint32_t magic = 0;
    std::int32_t length = 0;
    std::uint64_t id = 0;
};

inline sequence_header header_of(const std::vector<std::uint8_t>& bytes)
{
    sequence_header h;
    if (bytes.size() >= 16) {
        std::memcpy(&h.magic, bytes.data(), 4);
        std::memcpy(&h.length, bytes.data() + 4, 4);
        std::memcpy(&h.id, bytes.data() + 8, 8);
    }
    return h;
}

inline sequence_header header_of(fake_aex_host& host, const effect_instance& inst)
{
    return header_of(host.handles().bytes(inst.sequence_data));
}

// The component state stored after the header.
inline std::vector<std::uint8_t> state_of(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 16) return {};
    return {bytes.begin() + 16, bytes.end()};
}

inline void expect_clean(fake_aex_host& host)
{
    EXPECT_EQ(host.suites().outstanding(), 0);
    for (const std::string& v : host.log().violations()) ADD_FAILURE() << "host saw: " << v;
}

}  // namespace zt1::aex_testing
