/*
 * Checks that state bytes turn into lower-case hex text in a Photoshop handle and back again. It
 * uses a test heap that the fixture makes active for each test and clears afterwards. Decoding
 * accepts the text with or without its trailing NUL and in either letter case, refuses odd-length
 * and empty text, and must leave every handle unlocked.
 */
#include "ps_plugins/ps_hex_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/hosts/ps/ps_handle_heap.h"

namespace zt1 {
namespace {

class PsHexText : public ::testing::Test {
protected:
    PsHexText() { test::ps_set_active_heap(&heap); }
    ~PsHexText() override { test::ps_set_active_heap(nullptr); }
    test::ps_handle_heap heap;
};

TEST_F(PsHexText, EncodesLowerCaseWithOneNul)
{
    Handle h = ps_hex_encode(*heap.procs(), {0x00, 0xAB, 0xFF});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(heap.bytes(h), (std::vector<std::uint8_t>{'0', '0', 'a', 'b', 'f', 'f', 0}));
    std::vector<std::uint8_t> back;
    EXPECT_TRUE(ps_hex_decode(*heap.procs(), h, back));
    EXPECT_EQ(back, (std::vector<std::uint8_t>{0x00, 0xAB, 0xFF}));
    EXPECT_FALSE(heap.locked(h));
    heap.dispose(h);
    // No bytes give no handle at all, not an empty one.
    EXPECT_EQ(ps_hex_encode(*heap.procs(), {}), nullptr);
}

TEST_F(PsHexText, DecodesTextWithOrWithoutItsNulAndRefusesOddOrEmptyText)
{
    struct decode_case {
        std::string text;
        bool ok;
        std::vector<std::uint8_t> bytes;
    };
    // The "zz1g" case expects characters outside the hex digits to count as zero: "zz" gives 0x00
    // and "1g" gives 0x10.
    for (const decode_case& c :
         {decode_case{"00abff", true, {0x00, 0xAB, 0xFF}},
          decode_case{std::string("00ABff\0", 7), true, {0x00, 0xAB, 0xFF}}, decode_case{"zz1g", true, {0x00, 0x10}},
          decode_case{"abc", false, {}}, decode_case{std::string("abc\0", 4), false, {}}, decode_case{"", false, {}},
          decode_case{std::string("\0", 1), false, {}}}) {
        Handle h = heap.make(std::vector<std::uint8_t>(c.text.begin(), c.text.end()));
        std::vector<std::uint8_t> bytes;
        EXPECT_EQ(ps_hex_decode(*heap.procs(), h, bytes), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(bytes, c.bytes) << c.text;
        }
        EXPECT_FALSE(heap.locked(h));
        heap.dispose(h);
    }
    std::vector<std::uint8_t> bytes;
    // A null handle is refused.
    EXPECT_FALSE(ps_hex_decode(*heap.procs(), nullptr, bytes));
}

}  // namespace
}  // namespace zt1
