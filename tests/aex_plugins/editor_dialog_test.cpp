// The options dialog's pieces in this process: the preview pass and the
// format of the worlds it previews.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "aex_plugins/aex_call_context.h"
#include "aex_plugins/aex_editor_dialog.h"
#include "aex_plugins/aex_globals.h"
#include "framework/image.h"
#include "tests/aex_plugins/in_process_rig.h"

using namespace zt1;
using namespace zt1::fake_aex;

namespace {

// Events of that type the component handled.
std::size_t count(const in_process& rig, host_event_type type)
{
    std::size_t n = 0;
    for (const auto& h : rig.component->handled) n += h.event.type == type;
    return n;
}

std::shared_ptr<image> float_image(std::size_t w, std::size_t h, float green)
{
    auto made = std::make_shared<image>(w, h, argb_float);
    for (std::size_t y = 0; y < h; ++y) {
        auto* px = reinterpret_cast<argb_color*>(made->row(y));
        for (std::size_t x = 0; x < w; ++x) px[x] = {1.0f, 0.5f, green, 0.25f};
    }
    return made;
}

}  // namespace

TEST(AexPreviewPass, MapsEveryPixelOnceWhenBothImagesMatch)
{
    in_process rig;
    auto source = float_image(4, 2, 0.25f);
    auto output = float_image(4, 2, 0.0f);
    rig.object->request_refresh();
    aex_render_preview(&rig.in, rig.component, source, output);
    const argb_color want = aex_testing::shim_pixel(rig.component->strength->get_value(), false,
                                                    reinterpret_cast<argb_color*>(source->row(0))[0]);
    for (std::size_t y = 0; y < 2; ++y)
        for (std::size_t x = 0; x < 4; ++x) EXPECT_EQ(reinterpret_cast<argb_color*>(output->row(y))[x], want);
    EXPECT_EQ(count(rig, event_render), 1u);
    EXPECT_FALSE(rig.object->has_pending_changes());

    // Nothing changed since: no second pass.
    aex_render_preview(&rig.in, rig.component, source, output);
    EXPECT_EQ(count(rig, event_render_setup), 1u);
}

// An output that was never obtained, or of another size, is not written:
// the pass still runs its events so the view sees the source.
TEST(AexPreviewPass, LeavesAnOutputWithoutMatchingPixelsAlone)
{
    struct row {
        const char* name;
        std::shared_ptr<image> output;
    };
    for (const row& r : {row{"no buffer", std::make_shared<image>()}, row{"narrower", float_image(2, 2, 0.75f)},
                         row{"shorter", float_image(4, 1, 0.75f)}}) {
        in_process rig;
        auto source = float_image(4, 2, 0.25f);
        rig.object->request_refresh();
        aex_render_preview(&rig.in, rig.component, source, r.output);
        EXPECT_EQ(count(rig, event_render), 1u) << r.name;
        if (r.output->has_pixels()) {
            EXPECT_EQ(reinterpret_cast<argb_color*>(r.output->row(0))[1], (argb_color{1.0f, 0.5f, 0.75f, 0.25f}))
                << r.name;
        }
    }
}

// Renders on the host's threads share the component: a pass waits for them.
TEST(AexPreviewPass, WaitsForTheComponentMutex)
{
    in_process rig;
    auto source = float_image(4, 2, 0.25f);
    auto output = float_image(4, 2, 0.0f);
    rig.object->request_refresh();
    std::atomic<bool> finished{false};
    std::thread pass;
    {
        std::lock_guard busy(aex_component_mutex);
        pass = std::thread([&] {
            aex_render_preview(&rig.in, rig.component, source, output);
            finished = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(finished) << "the pass ran while a render held the component";
        EXPECT_EQ(count(rig, event_render_setup), 0u);
    }
    pass.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(count(rig, event_render), 1u);
}

// The world's format follows its type: a float project's world carries the
// deep flag too, and is float, not 15-bit.
TEST(AexPreviewPass, WorldsAreDescribedByTheirType)
{
    struct row {
        pixel_depth depth;
        image_format format;
    };
    for (const row& r : {row{pixel_depth::bits8, argb_8bit}, row{pixel_depth::bits16, argb_15bit},
                         row{pixel_depth::float32, argb_float}}) {
        in_process rig(application::after_effects, r.depth);
        aex_call_context context(&rig.in, rig.object.get());
        ASSERT_NE(context.source().data, nullptr);
        EXPECT_EQ(context.source_format(), r.format) << static_cast<int>(r.depth);
        EXPECT_EQ(context.output_format(), r.format) << static_cast<int>(r.depth);
    }
}
