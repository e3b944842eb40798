// The pixels a run leaves in the document.
#include <gtest/gtest.h>

#include "platform/pssdk/ps_status_codes.h"
#include "ps_plugins/ps_param_key.h"
#include "tests/ps_plugins/ps_filter_fixture.h"

namespace zt1::test {
namespace {

struct depth_case {
    std::int32_t depth;
    std::int32_t selection_depth;
};

class PsFilterPixels : public ::testing::TestWithParam<depth_case> {};

std::size_t differing_samples(const ps_document& a, const ps_document& b)
{
    std::size_t n = 0;
    for (std::size_t c = 0; c < 3; ++c) n += a.channels()[c].samples != b.channels()[c].samples ? 1 : 0;
    return n;
}

::testing::AssertionResult same_samples(const ps_document& actual, const ps_document& expected)
{
    for (std::size_t c = 0; c < 3; ++c)
        for (std::int32_t y = 0; y < actual.height(); ++y)
            for (std::int32_t x = 0; x < actual.width(); ++x)
                if (actual.at(c, x, y) != expected.at(c, x, y))
                    return ::testing::AssertionFailure()
                           << "channel " << c << " at (" << x << ", " << y << "): " << actual.at(c, x, y)
                           << " instead of " << expected.at(c, x, y);
    return ::testing::AssertionSuccess();
}

// Every value of the depth in every channel, nothing selected: the run must
// hand each one back unchanged (16-bit once lost a level on 2,002 values).
TEST_P(PsFilterPixels, UnselectedPixelsComeBackBitExact)
{
    const auto [depth, selection_depth] = GetParam();
    const std::int32_t values = depth == 16 ? 32769 : 256;
    const std::int32_t width = 181, height = (values + width - 1) / width;
    ps_document doc = ps_document::rgb(width, height, depth);
    doc.fill([&](std::size_t c, std::int32_t x, std::int32_t y) {
        const std::int32_t i = (y * width + x + static_cast<std::int32_t>(c) * 7) % values;
        return static_cast<std::uint16_t>(i);
    });
    doc.select(selection_depth, [](std::int32_t, std::int32_t) -> std::uint16_t { return 0; });
    ps_filter_rig rig;
    rig.host().set_document(doc);
    ASSERT_EQ(rig.host().menu_run(), noErr) << rig.host().log().text();
    EXPECT_TRUE(same_samples(rig.host().document(), doc));
    // Repeated runs do not drift either.
    ASSERT_EQ(rig.host().repeat_run(), noErr);
    EXPECT_TRUE(same_samples(rig.host().document(), doc));
}

// Every continuous parameter `fraction` of the way across its range, so any
// mapping shows.
ps_recorded_action continuous_parameters_at(ps_filter_rig& rig, float fraction)
{
    ps_recorded_action action;
    for (const auto& p : rig.visible_parameters())
        if (p->get_kind() == parameter_kind_continuous) {
            const parameter_descriptor d = p->get_descriptor();
            action.descriptor.put(ps_param_key(p->get_id()),
                                  ps_descriptor_value::of_float(d.min.f + (d.max.f - d.min.f) * fraction));
        }
    return action;
}

// Without a selection and with a selection of every strength, the document
// becomes the component's mapping blended by the mask, sample for sample.
TEST_P(PsFilterPixels, RunEqualsTheComponentsMappingBlendedByTheMask)
{
    const auto [depth, selection_depth] = GetParam();
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "with a selection" : "without a selection");
        ps_document doc = patterned_document(64, 24, depth, selection_depth);
        if (!selected) doc.deselect();
        ps_filter_rig rig;
        rig.host().set_document(doc);
        ASSERT_EQ(rig.host().replay(continuous_parameters_at(rig, 0.75f), false), noErr) << rig.host().log().text();
        const ps_document expected = rig.expected(doc, ps_filter_rig::registry_state());
        EXPECT_TRUE(same_samples(rig.host().document(), expected));
        EXPECT_GT(differing_samples(doc, expected), 0u) << "the mapping changed nothing";
    }
}

// Big enough to be shared out across threads when the component maps rows:
// the same samples as pixel by pixel, and progress still every eighth row,
// counted in order.
TEST_P(PsFilterPixels, ALargeDocumentComesOutAsPixelByPixelWithProgressInOrder)
{
    const auto [depth, selection_depth] = GetParam();
    ps_document doc = patterned_document(640, 484, depth, selection_depth);
    ps_filter_rig rig;
    rig.host().set_document(doc);
    ASSERT_EQ(rig.host().replay(continuous_parameters_at(rig, 0.6f), false), noErr) << rig.host().log().text();
    EXPECT_TRUE(same_samples(rig.host().document(), rig.expected(doc, ps_filter_rig::registry_state())));
    std::vector<std::pair<std::int32_t, std::int32_t>> progress;
    for (std::int32_t i = 0; i < 61; ++i) progress.push_back({i, 60});
    EXPECT_EQ(rig.host().state().progress, progress);
}

INSTANTIATE_TEST_SUITE_P(Depths, PsFilterPixels,
                         ::testing::Values(depth_case{8, 8}, depth_case{16, 16}, depth_case{16, 8}),
                         [](const auto& info) {
                             return "document" + std::to_string(info.param.depth) + "_selection" +
                                    std::to_string(info.param.selection_depth);
                         });

}  // namespace
}  // namespace zt1::test
