/*
 * Drives the fake host's channel ports suite in two ways. The invert filter runs on RGB documents
 * at 8 and 16 bits, with and without a selection, and every sample is compared with its inverse
 * blended by the selection; documents of other modes are checked for the channel types, bounds and
 * write ports they report. A fixture then calls the suite directly on a 4 by 3 RGB document to
 * cover interleaved and scaled reads, refused requests and channel faults. Each test builds its
 * own host through make_invert_host.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "platform/pssdk/ps_image_modes.h"
#include "platform/pssdk/ps_status_codes.h"
#include "tests/hosts/ps/ps_invert_fixture.h"

namespace zt1::test {
namespace {

// What the test filter writes: the inverse, blended by the selection.
std::uint16_t inverted(std::uint32_t v, std::uint32_t max, std::uint32_t m, std::uint32_t mask_max)
{
    // The result blends the source with its inverse by m out of mask_max, and adding mask_max / 2
    // rounds to nearest. For v = 100, max 255, m = 128 and mask_max 255 this is (12700 + 19840 +
    // 127) / 255 = 128; with m = mask_max = 1 it is the plain inverse.
    const std::uint64_t inv = max - v;
    return static_cast<std::uint16_t>((std::uint64_t{v} * (mask_max - m) + inv * m + mask_max / 2) / mask_max);
}

struct ports_case {
    std::int32_t depth;
    std::int32_t selection_depth;  // 0: no selection
};

class PsFakeHostChannelPorts : public ::testing::TestWithParam<ports_case> {};

TEST_P(PsFakeHostChannelPorts, FilterReadsAndWritesEveryChannelThroughThePorts)
{
    const ports_case pc = GetParam();
    auto host = make_invert_host();
    ps_document doc = ps_document::rgb(37, 11, pc.depth);
    doc.fill_pattern(7);
    // A 16-bit selection is full at 32768, an 8-bit one at 255.
    const std::uint32_t mask_max = pc.selection_depth == 16 ? 32768 : 255;
    if (pc.selection_depth)
        doc.select(pc.selection_depth, [&](std::int32_t x, std::int32_t y) {
            // Columns 0 to 4 are unselected and 5 to 9 fully selected; the rest spread over the
            // whole mask range, so partial blends are checked too.
            return static_cast<std::uint16_t>(x < 5 ? 0 : x < 10 ? mask_max : (x * 97 + y * 31) % (mask_max + 1));
        });
    // The copy is taken before the host gets the document, so the expectations come from untouched
    // samples.
    const ps_document before = doc;
    host->set_document(doc);

    ASSERT_EQ(host->menu_run(), noErr) << host->log().text();

    const ps_document& after = host->document();
    for (std::size_t c = 0; c < 3; ++c)
        for (std::int32_t y = 0; y < 11; ++y)
            for (std::int32_t x = 0; x < 37; ++x) {
                // Selection samples are row-major over the 37-wide document. Without a selection,
                // m and mm are both 1, which makes inverted() the plain inverse.
                const std::uint32_t m = pc.selection_depth ? before.selection()->samples[y * 37 + x] : 1;
                const std::uint32_t mm = pc.selection_depth ? mask_max : 1;
                ASSERT_EQ(after.at(c, x, y), inverted(before.at(c, x, y), before.max_value(), m, mm))
                    << "channel " << c << " at " << x << "," << y;
            }
    // Misuse must be empty, meaning the filter made no call that the host flags as improper.
    EXPECT_TRUE(host->misuse().empty()) << host->log().text();
}

INSTANTIATE_TEST_SUITE_P(DepthsAndSelections, PsFakeHostChannelPorts,
                         ::testing::Values(ports_case{8, 0}, ports_case{8, 8}, ports_case{16, 0}, ports_case{16, 8},
                                           ports_case{16, 16}),
                         [](const ::testing::TestParamInfo<ports_case>& info) {
                             // Names read, for example, Depth16Selection8 or Depth8NoSelection.
                             const ports_case& pc = info.param;
                             return "Depth" + std::to_string(pc.depth) +
                                    (pc.selection_depth ? "Selection" + std::to_string(pc.selection_depth)
                                                        : std::string("NoSelection"));
                         });

TEST(PsFakeHostChannelPortsModes, DocumentsOfOtherModesReportTheirChannels)
{
    const std::tuple<std::int16_t, std::vector<std::int16_t>> modes[] = {
        {plugInModeRGBColor, {ctRed, ctGreen, ctBlue}},
        {plugInModeGrayScale, {ctBlack}},
        {plugInModeCMYKColor, {ctCyan, ctMagenta, ctYellow, ctBlack}},
        {plugInModeLab48, {ctL, ctA, ctB}},
    };
    auto host = make_invert_host();
    for (const auto& [mode, types] : modes) {
        // Lab48 documents are 16 bits and the other modes 8; the same host takes each document in
        // turn.
        host->set_document(ps_document::of_mode(mode, 3, 2, mode == plugInModeLab48 ? 16 : 8));
        const ReadImageDocumentDesc* desc = host->state().binding.description();
        EXPECT_EQ(desc->imageMode, mode);
        std::vector<std::int16_t> seen;
        for (const ReadChannelDesc* c = desc->targetCompositeChannels; c; c = c->next) {
            seen.push_back(c->channelType);
            // Every composite channel covers the whole 3 by 2 document and offers a write port.
            EXPECT_EQ(c->bounds.bottom, 2);
            EXPECT_EQ(c->bounds.right, 3);
            EXPECT_NE(c->writePort, nullptr);
        }
        EXPECT_EQ(seen, types) << "mode " << mode;
        EXPECT_EQ(desc->selection, nullptr);
        EXPECT_EQ(host->menu_run(), noErr);
    }
}

// The suite called directly, for the layouts and errors the test filter never uses.
class PsFakeHostChannelPortsSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = make_invert_host();
        ps_document doc = ps_document::rgb(4, 3, 8);
        // Each sample encodes channel, row and column as 100 * c + 10 * y + x, so channel 2 at (1,
        // 1) holds 211.
        doc.fill([](std::size_t c, std::int32_t x, std::int32_t y) {
            return static_cast<std::uint16_t>(100 * c + 10 * y + x);
        });
        host->set_document(doc);
        desc = host->state().binding.description();
        ports = ps_fake_channel_ports_suite();
    }

    std::unique_ptr<ps_fake_host> host;
    ReadImageDocumentDesc* desc = nullptr;
    const PSChannelPortsSuite1* ports = nullptr;
};

TEST_F(PsFakeHostChannelPortsSuite, ReadsIntoInterleavedPaddedMemory)
{
    // Three channels into one RGB buffer: samples 24 bits apart, rows padded to 16 bytes.
    std::vector<std::uint8_t> rgb(16 * 2, 0xEE);
    // VRect is top, left, bottom, right, so this reads rows 1 and 2 and columns 1 to 3.
    VRect rect{1, 1, 3, 4};
    std::size_t c = 0;
    for (ReadChannelDesc* ch = desc->targetCompositeChannels; ch; ch = ch->next, ++c) {
        // Each channel starts c bytes into the buffer, with 128 bits (16 bytes) per row and 24
        // bits per column, so the three channels interleave as RGB.
        PixelMemoryDesc memory{rgb.data() + c, 16 * 8, 24, 0, 8};
        ASSERT_EQ(ports->ReadPixelsFromLevel(ch->port, 0, &rect, &memory), noErr);
    }
    for (std::int32_t y = 0; y < 2; ++y) {
        for (std::int32_t x = 0; x < 3; ++x)
            for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(rgb[y * 16 + x * 3 + k], 100 * k + 10 * (y + 1) + (x + 1));
        EXPECT_EQ(rgb[y * 16 + 9], 0xEE);  // padding untouched
    }
}

TEST_F(PsFakeHostChannelPortsSuite, ScaledReadTakesTheNearestSourceSample)
{
    std::vector<std::uint8_t> out(2 * 1);
    VRect rect{0, 0, 1, 2};
    // A source area 4 wide and 2 high is scaled onto 2 by 1. The expected 11 and 13 are red at (1,
    // 1) and (3, 1), the source samples the test counts as nearest.
    PSScaling scaling{VRect{0, 0, 2, 4}, rect};
    // Each row is 16 bits, two 8-bit samples.
    PixelMemoryDesc memory{out.data(), 16, 8, 0, 8};
    ASSERT_EQ(ports->ReadScaledPixels(desc->targetCompositeChannels->port, &rect, &scaling, &memory), noErr);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{11, 13}));
}

TEST_F(PsFakeHostChannelPortsSuite, RefusesBadRequestsWithoutTouchingMemory)
{
    ReadChannelDesc* red = desc->targetCompositeChannels;
    std::vector<std::uint8_t> buffer(64, 0xEE);
    // The reference memory is 8-bit with 32-bit rows, one 8-bit sample for each of the document's
    // four columns.
    const PixelMemoryDesc good{buffer.data(), 4 * 8, 8, 0, 8};
    struct bad_case {
        const char* what;
        PIChannelPort port;
        VRect rect;
        PixelMemoryDesc memory;
        SPErr status;
    };
    // A bottom of 4 runs past the document's 3 rows, and top equal to bottom is empty; 16-bit rows
    // hold only two of the four 8-bit columns asked for, and a write port cannot be read. Each
    // case must fail with its own status.
    const bad_case cases[] = {
        {"rectangle past the bounds", red->port, {0, 0, 4, 4}, good, paramErr},
        {"empty rectangle", red->port, {1, 1, 1, 3}, good, paramErr},
        {"16-bit memory for an 8-bit channel",
         red->port,
         {0, 0, 1, 1},
         {buffer.data(), 32, 16, 0, 16},
         errUnsupportedDepth},
        {"rows shorter than the rectangle",
         red->port,
         {0, 0, 2, 4},
         {buffer.data(), 16, 8, 0, 8},
         errUnsupportedRowBits},
        {"bit offset", red->port, {0, 0, 1, 1}, {buffer.data(), 32, 8, 3, 8}, errUnsupportedBitOffset},
        {"null memory", red->port, {0, 0, 1, 1}, {nullptr, 32, 8, 0, 8}, paramErr},
        {"write port read", red->writePort, {0, 0, 1, 1}, good, paramErr},
    };
    for (const bad_case& bc : cases) {
        VRect rect = bc.rect;
        EXPECT_EQ(ports->ReadPixelsFromLevel(bc.port, 0, &rect, &bc.memory), bc.status) << bc.what;
    }
    VRect rect{0, 0, 1, 1};
    EXPECT_EQ(ports->WritePixelsToBaseLevel(red->port, &rect, &good), paramErr) << "read port written";
    // None of the refused calls wrote into the buffer.
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(64, 0xEE));
    EXPECT_EQ(host->document().at(0, 0, 0), 0);
    // Refused requests are answered with status codes and are not recorded as misuse.
    EXPECT_TRUE(host->misuse().empty());

    // A pointer that is not a port is refused and, unlike the cases above, is recorded as one
    // misuse.
    auto* foreign = reinterpret_cast<PIChannelPort>(buffer.data());
    EXPECT_EQ(ports->ReadPixelsFromLevel(foreign, 0, &rect, &good), paramErr);
    EXPECT_EQ(host->misuse().size(), 1u);
}

TEST_F(PsFakeHostChannelPortsSuite, ChannelFaultsAnswerCanReadAndCanWrite)
{
    ReadChannelDesc* green = desc->targetCompositeChannels->next;
    // Green is made unreadable and blue's can-status is forced to -5; green's write side stays
    // usable.
    host->document().channels()[1].readable = false;
    host->document().channels()[2].can_status = -5;
    Boolean answer = 1;
    EXPECT_EQ(ports->CanRead(green->port, &answer), noErr);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(ports->CanWrite(green->writePort, &answer), noErr);
    EXPECT_EQ(answer, 1);
    // A non-zero can-status comes back as the call's own result.
    EXPECT_EQ(ports->CanRead(green->next->port, &answer), -5);
}

}  // namespace
}  // namespace zt1::test
