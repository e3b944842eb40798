#include <gtest/gtest.h>

#include "framework/module_instance.h"
#include "platform/vstgui/cbitmap.h"
#include "platform/win32/module_resources.h"
#include "tests/platform/vstgui/png_fixture.h"

using namespace VSTGUI;

namespace {

TEST(VstguiModuleBitmap, LoadsNamedPngResourcesOfTheModule)
{
    const auto png = lumivex_test::make_png(6, 4, [](int, int) { return CColor(1, 2, 3, 255); });
    static const unsigned char junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    const lumivex_resource entries[] = {
        {"panel.png", png.data(), png.size()},
        {"broken.png", junk, sizeof junk},
    };
    const lumivex_resource_table table{entries, 2};
    // A module of its own, as a plug-in's handle would be.
    static char fake_module_base;
    // Any distinct address serves as the handle; only its identity links the table to
    // module_instance.
    auto* module = reinterpret_cast<HMODULE>(&fake_module_base);
    zt1::win32::register_module_resources(module, &table);
    zt1::module_instance = module;

    CBitmap panel(CResourceDescription("PANEL.PNG"));  // names are case-insensitive
    ASSERT_FALSE(panel.isEmpty());
    EXPECT_EQ(panel.getSize(), CPoint(6, 4));
    // A scale factor of 2 halves the reported size: 6 x 4 pixels become 3 x 2 points.
    panel.getPlatformBitmap()->setScaleFactor(2);
    EXPECT_EQ(panel.getSize(), CPoint(3, 2));

    // Bytes that do not decode, an unknown name and a numeric id each give an empty bitmap instead
    // of a failure.
    EXPECT_TRUE(CBitmap(CResourceDescription("broken.png")).isEmpty());
    EXPECT_TRUE(CBitmap(CResourceDescription("missing.png")).isEmpty());
    EXPECT_TRUE(CBitmap(CResourceDescription(std::int32_t{7})).isEmpty());
    zt1::module_instance = nullptr;
}

}  // namespace
