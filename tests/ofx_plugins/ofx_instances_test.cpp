// Effect instances: creation, tokens, the "Open GUI" request, destruction and
// the registry under host threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/ofx_plugins/ofx_bundle_fixture.h"

namespace zt1::ofxtest {
namespace {

class OfxInstances : public OfxBundle {
protected:
    void SetUp() override { start(); }

    // Reads each "New component token is <digits>" line from the debug output, in the order it was
    // written.
    std::vector<std::string> tokens()
    {
        std::vector<std::string> found;
        const std::string& text = debug.text();
        const std::string line = "New component token is ";
        // Resuming at at + 1 is enough because the text of the line cannot match again inside
        // itself.
        for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
            const auto digits = at + line.size();
            // At the end of the text this is npos, and substr then takes everything that is left.
            const auto end = text.find_first_not_of("0123456789", digits);
            found.push_back(text.substr(digits, end - digits));
        }
        return found;
    }
};

TEST_F(OfxInstances, EachInstanceGetsItsOwnRecordAndANonZeroTokenNoOtherHolds)
{
    // instance_data is the plug-in's per-instance record pointer, so 40 distinct values mean 40
    // distinct records.
    std::set<void*> records;
    for (int i = 0; i < 40; ++i) {
        effect& e = host.new_instance();
        ASSERT_EQ(host.create_instance(e), kOfxStatOK);
        records.insert(e.instance_data());
    }
    EXPECT_EQ(records.size(), 40u);
    EXPECT_EQ(records.count(nullptr), 0u);
    const auto drawn = tokens();
    ASSERT_EQ(drawn.size(), 40u);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 40u);
    // Tokens are compared as digit strings, so "0" is the zero token.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "0"), 0);
}

TEST_F(OfxInstances, AFreshInstanceReadsItsEmptyStateAndTheHostsValues)
{
    effect& e = host.new_instance();
    // Set before creation, so the creation action reads 80 from the host.
    e.params().at("Strength").set_reals({80.0});
    ASSERT_EQ(host.create_instance(e), kOfxStatOK);
    EXPECT_TRUE(debug.contains("Stored state not loaded: status 3"));
    EXPECT_EQ(host.log().count("paramGetValue binaryStateParam"), 1u);
    EXPECT_EQ(host.log().count("paramGetValue Strength"), 1u);
    // Creation reads the state and Strength once each and writes no parameter.
    EXPECT_EQ(host.log().count("paramSetValue"), 0u) << "nothing written back at creation";
}

TEST_F(OfxInstances, DestroyingOneInstanceLeavesTheOtherRendering)
{
    const OfxRectI bounds{0, 0, 4, 3};
    effect& first = instance_with(bounds, 32);
    effect& second = instance_with(bounds, 32);
    ASSERT_EQ(host.destroy_instance(first), kOfxStatOK);
    EXPECT_EQ(host.render(second, 0.0, bounds), kOfxStatOK);
    // The output's green is one minus the source's: at (1, 1) the source green is 0.75, so 0.25 is
    // expected.
    EXPECT_EQ(second.clip_at("Output").image()->pixel(1, 1)[1], 1.0 - pattern(1, 1, 32)[1]);
}

TEST_F(OfxInstances, ActionsOnAnInstanceThatWasNeverCreated)
{
    effect& e = host.new_instance();
    // The plug-in answers destroy and instance changed with OK for an instance it never created,
    // and refuses to render it.
    EXPECT_EQ(host.send_action(kOfxActionDestroyInstance, e.handle(), nullptr, nullptr), kOfxStatOK);
    EXPECT_EQ(host.render(e, 0.0, {0, 0, 1, 1}), kOfxStatFailed);
    EXPECT_EQ(host.instance_changed(e, "Open GUI"), kOfxStatOK);
}

TEST_F(OfxInstances, OnlyTheOpenGuiButtonRecordsAnEditorRequest)
{
    effect& e = instance_with({0, 0, 2, 2}, 32);
    EXPECT_EQ(host.instance_changed(e, "Strength"), kOfxStatOK);
    // The name is matched case-sensitively, so "open gui" does not count.
    EXPECT_EQ(host.instance_changed(e, "open gui"), kOfxStatOK);
    // A clip named "Source" changing is not a button press either.
    EXPECT_EQ(host.instance_changed(e, "Source", kOfxTypeClip), kOfxStatOK);
    EXPECT_FALSE(debug.contains("Open GUI requested!"));

    ofxhost::property_set nameless("instance changed without a name");
    nameless.declare_string(kOfxPropType, {kOfxTypeParameter});
    const OfxStatus status = host.send_action(kOfxActionInstanceChanged, e.handle(), &nameless, nullptr);
    // The property set has a type but no name, so reading the name fails and the plug-in returns
    // that failure.
    EXPECT_NE(status, kOfxStatOK) << "the status of the failed name read";
    EXPECT_NE(status, kOfxStatReplyDefault);

    EXPECT_EQ(host.instance_changed(e, "Open GUI"), kOfxStatOK);
    // Exactly one request, from the correctly named press alone.
    EXPECT_EQ(debug.count("Open GUI requested!"), 1u);
}

TEST_F(OfxInstances, CreateRenderAndDestroyOnHostThreadsAtOnce)
{
    const OfxRectI bounds{0, 0, 16, 8};
    constexpr int per_thread = 6;
    std::vector<effect*> made;
    // All twelve instances are built on the main thread, so the worker threads only render and
    // destroy.
    for (int i = 0; i < 2 * per_thread; ++i) made.push_back(&instance_with(bounds, 32));
    // Each thread writes only its own slot, so no write is shared between the threads.
    std::vector<OfxStatus> worst(2, kOfxStatOK);
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < per_thread; ++i) {
                // Thread 0 takes instances 0 to 5 and thread 1 takes 6 to 11, so no instance is
                // touched by both threads.
                effect& e = *made[static_cast<std::size_t>(t * per_thread + i)];
                for (int frame = 0; frame < 3; ++frame)
                    if (OfxStatus s = host.render(e, frame, bounds); s != kOfxStatOK) worst[t] = s;
                // The host object stays; only the plug-in's side goes.
                host.send_action(kOfxActionDestroyInstance, e.handle(), nullptr, nullptr);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(worst, (std::vector<OfxStatus>{kOfxStatOK, kOfxStatOK}));
    // Every image fetched during the 36 renders was released again.
    EXPECT_EQ(host.outstanding_images(), 0u);
    // The host's objects outlive the plug-in's: let the fixture not destroy them twice.
    for (effect* e : made) e->properties().assign(kOfxPropInstanceData, std::vector<void*>{nullptr});
}

}  // namespace
}  // namespace zt1::ofxtest
