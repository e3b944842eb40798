// The suites the test host offers besides properties, effects and parameters,
// and the suite fetcher with its switches.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>

#include "platform/ofx/ofx_image_effect.h"
#include "platform/ofx/ofx_interact.h"
#include "platform/ofx/ofx_memory.h"
#include "platform/ofx/ofx_message.h"
#include "platform/ofx/ofx_multithread.h"
#include "platform/ofx/ofx_param.h"
#include "platform/ofx/ofx_property.h"
#include "tools/ofx_host/plugin_host.h"

namespace zt1::ofxhost {
namespace {

// Fetches version 1 of a suite the way a plug-in does, through the host struct, and casts it to
// the caller's suite type; the result is used unchecked, so the suite must be switched on.
template <class Suite>
const Suite* fetch(plugin_host& host, const char* name)
{
    OfxHost* h = host.ofx_host();
    return static_cast<const Suite*>(h->fetchSuite(h->host, name, 1));
}

TEST(HostSuites, EachSuiteCanBeSwitchedOffAndOnlyVersionOneIsOffered)
{
    // The order here must match the switches array below, since both are indexed by the same off
    // and i.
    const char* names[] = {kOfxPropertySuite,    kOfxImageEffectSuite, kOfxParameterSuite, kOfxMemorySuite,
                           kOfxMultiThreadSuite, kOfxMessageSuite,     kOfxInteractSuite};
    // A fresh host per pass with exactly one of the seven suites off, so every suite is seen both
    // missing and present; each host is gone before the next is built, as only one may exist.
    for (int off = 0; off < 7; ++off) {
        host_config config;
        bool* switches[] = {&config.property_suite, &config.image_effect_suite, &config.parameter_suite,
                            &config.memory_suite,   &config.multithread_suite,  &config.message_suite,
                            &config.interact_suite};
        *switches[off] = false;
        plugin_host host(config);
        OfxHost* h = host.ofx_host();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(h->fetchSuite(h->host, names[i], 1) == nullptr, i == off)
                << names[i] << " with " << names[off] << " off";
        // Version 2 of an offered suite, an unknown name and a null host handle all answer null.
        EXPECT_EQ(h->fetchSuite(h->host, kOfxPropertySuite, 2), nullptr);
        EXPECT_EQ(h->fetchSuite(h->host, "OfxUnknownSuite", 1), nullptr);
        EXPECT_EQ(h->fetchSuite(nullptr, kOfxPropertySuite, 1), nullptr) << "the host's own handle is required";
        // Nine logged fetches: the seven names, the version-2 request and the unknown name.
        EXPECT_EQ(host.log().count("fetchSuite"), 9u) << "the call without the host handle never reaches it";
    }
}

TEST(HostSuites, OneHostAtATime)
{
    plugin_host host;
    // A second host while the first lives throws, and current() keeps pointing at the first.
    EXPECT_THROW(plugin_host second, std::logic_error);
    EXPECT_EQ(plugin_host::current(), &host);
}

TEST(HostSuites, MemoryIsCountedUntilFreed)
{
    plugin_host host;
    auto* memory = fetch<OfxMemorySuiteV1>(host, kOfxMemorySuite);
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_EQ(memory->memoryAlloc(nullptr, 64, &a), kOfxStatOK);
    // A zero-byte request still succeeds and counts as its own allocation.
    ASSERT_EQ(memory->memoryAlloc(nullptr, 0, &b), kOfxStatOK);
    EXPECT_EQ(host.outstanding_allocations(), 2u);
    EXPECT_EQ(memory->memoryFree(a), kOfxStatOK);
    // The second free of a is refused; the count reaching 0 once b is freed shows it did not drop
    // twice.
    EXPECT_EQ(memory->memoryFree(a), kOfxStatErrBadHandle);
    EXPECT_EQ(memory->memoryFree(b), kOfxStatOK);
    EXPECT_EQ(host.outstanding_allocations(), 0u);
}

// Shared by all spawned calls, so each tally is atomic; nested starts at -1 so a nested call that
// never ran is told apart from any status.
struct thread_probe {
    const OfxMultiThreadSuiteV1* suite;
    std::atomic<unsigned int> seen_mask{0};
    std::atomic<int> spawned{0};
    std::atomic<int> nested{-1};
};

// Sets bit index only when the suite reports that same index and the count is 4, tallies calls
// that see themselves as spawned, and from index 0 tries a nested run.
void probe_thread(unsigned int index, unsigned int count, void* argument)
{
    auto* probe = static_cast<thread_probe*>(argument);
    unsigned int reported = 99;
    probe->suite->multiThreadIndex(&reported);
    if (reported == index && count == 4) probe->seen_mask |= 1u << index;
    probe->spawned += probe->suite->multiThreadIsSpawnedThread();
    if (index == 0) probe->nested = probe->suite->multiThread(probe_thread, 2, argument);
}

TEST(HostSuites, MultiThreadRunsEveryIndexOnceAndRefusesNesting)
{
    host_config config;
    config.cpu_count = 3;
    plugin_host host(config);
    auto* threads = fetch<OfxMultiThreadSuiteV1>(host, kOfxMultiThreadSuite);
    thread_probe probe{threads};
    // Four indices on three CPUs: seen_mask 0xF means indices 0 to 3 each ran with the right
    // index, and spawned 4 means all ran on spawned threads.
    ASSERT_EQ(threads->multiThread(probe_thread, 4, &probe), kOfxStatOK);
    EXPECT_EQ(probe.seen_mask.load(), 0xFu);
    EXPECT_EQ(probe.spawned.load(), 4);
    // The run started from inside index 0 is refused with kOfxStatErrExists.
    EXPECT_EQ(probe.nested.load(), kOfxStatErrExists);
    EXPECT_EQ(threads->multiThreadIsSpawnedThread(), 0);
    unsigned int cpus = 0;
    threads->multiThreadNumCPUs(&cpus);
    EXPECT_EQ(cpus, 3u);

    OfxMutexHandle mutex = nullptr;
    // Created already locked once, so TryLock on the same thread succeeds only as a recursive
    // lock, and two unlocks balance it before destroy.
    ASSERT_EQ(threads->mutexCreate(&mutex, 1), kOfxStatOK);
    EXPECT_EQ(threads->mutexTryLock(mutex), kOfxStatOK) << "recursive on its own thread";
    EXPECT_EQ(threads->mutexUnLock(mutex), kOfxStatOK);
    EXPECT_EQ(threads->mutexUnLock(mutex), kOfxStatOK);
    EXPECT_EQ(threads->mutexDestroy(mutex), kOfxStatOK);
    EXPECT_EQ(threads->mutexLock(nullptr), kOfxStatErrBadHandle);
}

TEST(HostSuites, MessagesAreFormattedAndQuestionsAnswered)
{
    host_config config;
    config.question_reply = kOfxStatReplyNo;
    plugin_host host(config);
    auto* messages = fetch<OfxMessageSuiteV1>(host, kOfxMessageSuite);
    // printf-style arguments are formatted into the kept text: 3 and four give 3 of four.
    EXPECT_EQ(messages->message(nullptr, kOfxMessageError, "id1", "%d of %s", 3, "four"), kOfxStatOK);
    // A question answers with the configured question_reply rather than kOfxStatOK.
    EXPECT_EQ(messages->message(nullptr, kOfxMessageQuestion, nullptr, "Really?"), kOfxStatReplyNo);
    auto kept = host.messages();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].type, kOfxMessageError);
    EXPECT_EQ(kept[0].id, "id1");
    EXPECT_EQ(kept[0].text, "3 of four");
    EXPECT_EQ(host.log().count("message OfxMessageQuestion Really?"), 1u);
}

TEST(HostSuites, InteractsDoNotExistInThisHost)
{
    plugin_host host;
    auto* interact = fetch<OfxInteractSuiteV1>(host, kOfxInteractSuite);
    OfxPropertySetHandle props = nullptr;
    // The suite is offered but every call refuses, and both calls are logged.
    EXPECT_EQ(interact->interactRedraw(nullptr), kOfxStatErrBadHandle);
    EXPECT_EQ(interact->interactGetPropertySet(nullptr, &props), kOfxStatErrBadHandle);
    EXPECT_EQ(host.log().count("interact"), 2u);
}

}  // namespace
}  // namespace zt1::ofxhost
