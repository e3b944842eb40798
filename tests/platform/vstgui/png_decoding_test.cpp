// PNG bytes may come from outside (theme downloads and imports): the decoder
// checks the header and refuses pictures above 8192 pixels a side before it
// takes any memory for them; every failure is an empty bitmap.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/iplatform_bitmap.h"
#include "tests/platform/vstgui/png_fixture.h"

using namespace VSTGUI;
using lumivex_test::make_png;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The CRC-32 that PNG chunks carry, computed bit by bit: it starts from all ones, takes each byte
// low bit first and inverts the result.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n)
{
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Writes v big-endian, as PNG stores its numbers, starting at byte offset at.
void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// A real picture whose header claims another size, with a correct checksum,
// so that only the size tells it apart.
Bytes claiming(std::uint32_t width, std::uint32_t height)
{
    Bytes b = make_png(2, 2, [](int, int) { return CColor(10, 20, 30, 255); });
    // Width and height lie at offsets 16 and 20, after the 8-byte signature and IHDR's length and
    // type. The checksum at 29 covers the 4-byte type plus 13 bytes of data from offset 12.
    put32(b, 16, width);
    put32(b, 20, height);
    put32(b, 29, crc32(&b[12], 17));
    return b;
}

// Asks the platform layer directly; a null result is a refusal.
bool decodes(const Bytes& b) { return IPlatformBitmap::createFromMemory(b.data(), b.size()) != nullptr; }

TEST(VstguiPngDecoding, RefusesHostileHeadersAndBrokenPictures)
{
    const Bytes good = make_png(2, 2, [](int, int) { return CColor(10, 20, 30, 255); });
    ASSERT_TRUE(decodes(good));
    // A patched header carrying the true size still decodes, so each refusal below comes from the
    // value and not from the patching itself.
    ASSERT_TRUE(decodes(claiming(2, 2))) << "the patched header is well formed";

    Bytes notIhdr = good;
    std::memcpy(&notIhdr[12], "IHDX", 4);
    Bytes longIhdr = good;
    // IHDR's length field claims 14 bytes instead of 13.
    put32(longIhdr, 8, 14);
    Bytes badCrc = good;
    // Flips every bit of the first byte of IHDR's checksum.
    badCrc[29] ^= 0xff;
    Bytes badSignature = good;
    badSignature[1] = 'Q';

    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Each case must fail both at the platform layer and through CBitmap::fromPNG. The first 33
    // bytes end right after IHDR's checksum, so "cut after IHDR" holds a complete header and no
    // pixels.
    const Case cases[] = {
        {"8193 wide", claiming(8193, 2)},
        {"8193 high", claiming(2, 8193)},
        {"30000 x 30000 (within cairo's limit)", claiming(30000, 30000)},
        {"largest 32-bit sides", claiming(0xffffffffu, 0xffffffffu)},
        {"sides with the top bit set", claiming(0x80000002u, 2)},
        {"zero wide", claiming(0, 2)},
        {"zero high", claiming(2, 0)},
        {"first chunk not IHDR", notIhdr},
        {"IHDR of the wrong length", longIhdr},
        {"IHDR checksum wrong", badCrc},
        {"no PNG signature", badSignature},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"cut inside IHDR", Bytes(good.begin(), good.begin() + 20)},
        {"cut after IHDR", Bytes(good.begin(), good.begin() + 33)},
        {"cut inside the pixels", Bytes(good.begin(), good.end() - 20)},
        {"empty", Bytes{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(decodes(c.bytes));
        auto bitmap = CBitmap::fromPNG(c.bytes.data(), c.bytes.size(), 2);
        // Refusals reach the caller as an empty bitmap of size 0 x 0, not as a null pointer.
        EXPECT_TRUE(bitmap->isEmpty());
        EXPECT_EQ(bitmap->getSize(), CPoint(0, 0));
    }
}

TEST(VstguiPngDecoding, TheLimitIsEightThousandOneHundredNinetyTwoASide)
{
    EXPECT_EQ(IPlatformBitmap::kMaxDecodedSide, 8192u);
    // The red channel follows x so that columns differ. 8192 is exactly the limit and must decode
    // in full.
    const Bytes widest = make_png(8192, 1, [](int x, int) { return CColor(x & 0xff, 0, 0, 255); });
    auto bitmap = CBitmap::fromPNG(widest.data(), widest.size(), 2);
    ASSERT_FALSE(bitmap->isEmpty());
    EXPECT_EQ(bitmap->getPlatformBitmap()->getSize(), CPoint(8192, 1));
    const Bytes tooWide = make_png(8193, 1, [](int, int) { return CColor(0, 0, 0, 255); });
    EXPECT_TRUE(CBitmap::fromPNG(tooWide.data(), tooWide.size())->isEmpty());
}

}  // namespace
