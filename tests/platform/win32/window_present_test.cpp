#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/window_api.h"
#include "platform/win32/window_present.h"
#include "platform/win32/window_test_hooks.h"
#include "tests/support/window_mode.h"

namespace {

namespace hooks = zt1::win32::test;

class window_present : public zt1::test::window_mode {};

// X pixels of a shared server may be cleared for a moment by other clients'
// windows coming and going: pump until the server shows both, bounded.
bool server_shows(HWND frame, HWND popup)
{
    return hooks::pump_until([&] {
        std::uint32_t red = 0, blue = 0;
        return hooks::read_x11_pixel(frame, 10, 10, red) && red == 0xFFFF0000u &&
               hooks::read_x11_pixel(popup, 20 + 90, 10 + 40, blue) && blue == 0xFF0000FFu;  // the frame at (20, 10)
    });
}

TEST_P(window_present, a_child_frame_shows_its_pixels_and_keeps_the_last_frame)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "present_test";
    RegisterClassA(&wc);
    HWND popup = CreateWindowExA(0, "present_test", "present", WS_POPUP | WS_VISIBLE | WS_CAPTION, 50, 50, 206, 129,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND frame = CreateWindowExA(0, "present_test", "", WS_CHILD | WS_VISIBLE, 20, 10, 100, 50, popup, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(zt1::win32::last_presented_frame(frame).serial, 0u);

    // Premultiplied ARGB, a stride wider than the image.
    constexpr int width = 100, height = 50, stride = 128;
    std::vector<std::uint32_t> pixels(stride * height, 0xFF202020u);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[y * stride + x] = x < 50 ? 0xFFFF0000u : 0xFF0000FFu;
        }
    }
    ASSERT_TRUE(zt1::win32::present_argb32(frame, pixels.data(), width, height, stride * 4));
    const auto shown = zt1::win32::last_presented_frame(frame);
    EXPECT_EQ(shown.serial, 1u);
    ASSERT_EQ(shown.width, width);
    ASSERT_EQ(shown.height, height);
    EXPECT_EQ(shown.at(10, 10), 0xFFFF0000u);
    EXPECT_EQ(shown.at(90, 40), 0xFF0000FFu);

    std::uint32_t pixel = 0;
    if (GetParam()) {
        EXPECT_TRUE(server_shows(frame, popup));
        // Mapping again clears the window to its background; the layer puts
        // the last frame back without the window painting anything.
        ShowWindow(popup, SW_HIDE);
        ShowWindow(popup, SW_SHOW);
        EXPECT_TRUE(server_shows(frame, popup));
        EXPECT_EQ(zt1::win32::last_presented_frame(frame).serial, 1u);
    } else {
        EXPECT_FALSE(hooks::read_x11_pixel(frame, 10, 10, pixel));
    }
    EXPECT_FALSE(zt1::win32::present_argb32(frame, pixels.data(), width, height, 4 * width - 4));
    DestroyWindow(popup);
    EXPECT_FALSE(zt1::win32::present_argb32(frame, pixels.data(), width, height, stride * 4));
}

LUMIVEX_WINDOW_MODES(window_present);

}  // namespace
