// The download bar: filled from the left by its value, nothing at 0.
#include <gtest/gtest.h>

#include "effect/controls/czt_progress_bar.h"
#include "platform/vstgui/cframe.h"
#include "tests/platform/vstgui/pixel_probe.h"

using namespace VSTGUI;
using lumivex_test::pixel_at;
using zt1::CZTProgressBar;

namespace {

// The bar's rectangle runs from (10, 5) to (110, 12), so its inside pixels are x 10..109 and y
// 5..11. Each probe scales by the zoom because the back buffer is in device pixels.
TEST(ProgressBar, FillsItsWidthByItsValueAtBothZooms)
{
    constexpr CColor kBack{47, 47, 47, 255}, kGreen{26, 186, 0, 255};
    for (int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        auto frame = owned(new CFrame(CRect(0, 0, 120, 20)));
        frame->setBackgroundColor(kBack);
        ASSERT_TRUE(frame->setZoom(zoom));
        auto* bar = new CZTProgressBar(CRect(10, 5, 110, 12));
        EXPECT_EQ(bar->getValue(), 0);
        EXPECT_EQ(bar->getBarColor(), kGreen);
        frame->addView(bar);
        // Each probe renders again first, so it sees the latest value and colour.
        auto at = [&](int x, int y) {
            frame->render();
            return pixel_at(frame->getBackBuffer(), x * zoom, y * zoom);
        };
        EXPECT_EQ(at(10, 8), kBack) << "0 draws no bar";
        bar->setValue(1);
        EXPECT_EQ(at(10, 5), kGreen);
        EXPECT_EQ(at(109, 11), kGreen);
        EXPECT_EQ(at(110, 8), kBack);
        EXPECT_EQ(at(50, 12), kBack);
        bar->setValue(0.5f);
        // At 0.5 the fill covers half of the 100-point width: x 10..59 turns green and x 60 stays
        // the background.
        EXPECT_EQ(at(59, 8), kGreen);
        EXPECT_EQ(at(60, 8), kBack);
        bar->setBarColor(kRedCColor);
        EXPECT_EQ(at(20, 8), kRedCColor);
    }
}

}  // namespace
