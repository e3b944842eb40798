// The component's state in "binaryStateParam": stored as Base64 after the
// editor, loaded when an instance is created; bad text changes nothing.
#include <gtest/gtest.h>
#include <sodium.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/ofx_plugins/ofx_bundle_fixture.h"

namespace zt1::ofxtest {
namespace {

// Decodes padded standard Base64. The buffer size text.size() / 4 * 3 + 3 is always above the
// output, e.g. 8 characters give 9 bytes of room for at most 6. With no ignore set and a null end
// pointer, libsodium rejects any character it cannot use. A failure is recorded with the text, and
// the vector is cut to the length written.
std::vector<std::uint8_t> decoded(const std::string& text)
{
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    EXPECT_EQ(sodium_base642bin(bytes.data(), bytes.size(), text.c_str(), text.size(), nullptr, &length, nullptr,
                                sodium_base64_VARIANT_ORIGINAL),
              0)
        << text;
    bytes.resize(length);
    return bytes;
}

std::string encoded(const std::vector<std::uint8_t>& bytes)
{
    // sodium_base64_encoded_len counts the terminating NUL, which pop_back drops. For example, 1
    // byte gives 5, leaving 4 Base64 characters.
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();
    return text;
}

class OfxState : public OfxBundle {
protected:
    void SetUp() override { start(); }

    // Sets the state text and Strength before create_instance, so that creation sees them, and
    // attaches 2 x 2 Source and Output images. A failed creation is recorded, not fatal, and the
    // host still owns the returned effect.
    effect& instance_holding(const std::string& state, double strength)
    {
        effect& e = host.new_instance();
        e.params().at("binaryStateParam").set_text(state);
        e.params().at("Strength").set_reals({strength});
        auto image = std::make_shared<image_buffer>(OfxRectI{0, 0, 2, 2}, 32);
        e.clip_at("Source").attach(image);
        e.clip_at("Output").attach(std::make_shared<image_buffer>(OfxRectI{0, 0, 2, 2}, 32));
        EXPECT_EQ(host.create_instance(e), kOfxStatOK);
        return e;
    }
};

TEST_F(OfxState, TheStateTravelsFromOneInstanceToAnotherThroughTheHostParameter)
{
    effect& first = instance_holding("", 80.0);
    const std::string text = stored_state(first);
    ASSERT_FALSE(text.empty());
    const auto bytes = decoded(text);
    // Re-encoding reproduces the text only if it was written in the standard alphabet with
    // padding.
    EXPECT_EQ(encoded(bytes), text) << "standard alphabet with padding";
    ASSERT_FALSE(bytes.empty());

    effect& second = instance_holding(text, 80.0);
    EXPECT_FALSE(debug.contains("Stored state not loaded: status 0"));
    const auto again = decoded(stored_state(second));
    ASSERT_EQ(again.size(), bytes.size());
    // The last byte counts get_state calls. The second instance loaded the first's count and
    // stored once more, so it reads one higher, e.g. 1 becomes 2. The bytes before it are
    // unchanged.
    EXPECT_EQ(again.back(), bytes.back() + 1) << "the second instance went on from the state it loaded";
    EXPECT_EQ(std::vector<std::uint8_t>(again.begin(), again.end() - 1),
              std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1));
}

TEST_F(OfxState, TextThatIsNotExactBase64IsNotLoaded)
{
    // The count byte of an instance started from empty text; every rejected text must leave the
    // same value.
    const auto fresh = decoded(stored_state(instance_holding("", 50.0))).back();
    // Bytes outside the alphabet too: above 0x7F, as in UTF-8 text.
    for (const char* text : {"", "QUJ", "QUJD\n", " QUJD", "QU=D", "QUJD=", "QUJ*", "Q===", "QUJDRA", "QUJ\x80",
                             "QU\xc3\x84", "\xffQUJDRA==", "QUJDRA=\xbd"}) {
        SCOPED_TRACE(text);
        debug.text();
        // Counted before and after, so messages from earlier iterations don't matter; each
        // creation must add exactly one.
        const std::size_t before = debug.count("Stored state not loaded: status 3");
        effect& e = instance_holding(text, 50.0);
        EXPECT_EQ(debug.count("Stored state not loaded: status 3"), before + 1);
        EXPECT_EQ(decoded(stored_state(e)).back(), fresh) << "the component kept its own state";
        // Destroyed so that instances don't pile up across iterations.
        host.destroy_instance(e);
    }
}

TEST_F(OfxState, GarbageThatDecodesIsRejectedByTheComponentWithoutHarm)
{
    effect& first = instance_holding("", 50.0);
    auto bytes = decoded(stored_state(first));
    std::vector<std::vector<std::uint8_t>> garbage = {
        {0x41}, std::vector<std::uint8_t>(64, 0xff), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 9)};
    auto inflated = bytes;
    inflated[4] = 0xff;  // a parameter count far beyond the records held
    inflated[5] = 0xff;
    garbage.push_back(inflated);
    for (const auto& g : garbage) {
        // The size tells the cases apart in a failure.
        SCOPED_TRACE(g.size());
        effect& e = instance_holding(encoded(g), 50.0);
        ASSERT_EQ(host.render(e, 0.0, {0, 0, 2, 2}), kOfxStatOK);
        // The shim maps green to 1 - green, so 1.0 shows the effect still rendered through its
        // mapping after the state was refused.
        EXPECT_EQ(e.clip_at("Output").image()->pixel(0, 0)[1], 1.0);
        host.destroy_instance(e);
    }
}

}  // namespace
}  // namespace zt1::ofxtest
