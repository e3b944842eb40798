// The fake host's colour-space suite: the monitor profile is the test's
// transform (identity by default).
#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_fake_host.h"

namespace zt1::test {
namespace {

SPErr convert_to_monitor_rgb(std::int16_t color_space, void* input, void* output, std::uint32_t count)
{
    ps_host_state& state = ps_fake_host::active().state();
    state.log.add("ConvertToMonitorRGB " + std::to_string(color_space) + " " + std::to_string(count) + " -> " +
                  std::to_string(state.color_status));
    // The log already holds the injected status. A nonzero color_status returns before the
    // pointers are checked, and null buffers are accepted when count is zero.
    if (state.color_status != 0) return state.color_status;
    if ((!input || !output) && count > 0) return paramErr;
    const auto* in = static_cast<const std::uint8_t*>(input);
    auto* out = static_cast<std::uint8_t*>(output);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each pixel is 4 bytes, copied to a local first so the transform works on a copy and
        // input and output may be the same buffer. With no transform set, the bytes pass through
        // unchanged. color_space is only logged.
        std::uint8_t pixel[4] = {in[4 * i], in[4 * i + 1], in[4 * i + 2], in[4 * i + 3]};
        if (state.monitor_transform) state.monitor_transform(pixel);
        for (int c = 0; c < 4; ++c) out[4 * i + c] = pixel[c];
    }
    return kSPNoError;
}

PSColorSpaceSuite1 suite{convert_to_monitor_rgb};

}  // namespace

const PSColorSpaceSuite1* ps_fake_color_space_suite() { return &suite; }

}  // namespace zt1::test
