/*
 * Tests ae_suite_cache, which acquires suites through an SPBasicSuite keyed by name and version. A
 * repeated key hands back the stored pointer without a new acquire. On destruction or release_all,
 * everything held is released, newest first. A missing suite, or a null broker, makes acquire
 * throw an int.
 */
#include <gtest/gtest.h>

#include "platform/aesdk/suite_cache.h"
#include "tests/platform/aesdk/stub_suite_broker.h"

using zt1::ae_suite_cache;

TEST(SuiteCache, AcquiresEachSuiteOnceAndReleasesAllNewestFirst)
{
    stub_broker::reset();
    {
        ae_suite_cache cache(&stub_broker::table);
        const void* a = cache.acquire("A", 1);
        EXPECT_EQ(a, &stub_broker::dummy_suite);
        // The same key makes no second broker call, so the log holds a single "acquire A 1".
        EXPECT_EQ(cache.acquire("A", 1), a);
        // A different version of the same name is a separate entry.
        cache.acquire("A", 2);
        cache.acquire("B", 1);
        EXPECT_EQ(cache.acquired_count(), 3u);
    }
    EXPECT_EQ(stub_broker::calls, (std::vector<std::string>{"acquire A 1", "acquire A 2", "acquire B 1", "release B 1",
                                                            "release A 2", "release A 1"}));
}

TEST(SuiteCache, AMissingSuiteThrows516AndTheOthersAreStillReleased)
{
    stub_broker::reset();
    stub_broker::missing.insert({"B", 3});
    try {
        ae_suite_cache cache(&stub_broker::table);
        cache.acquire("A", 1);
        cache.acquire("B", 3);
        FAIL() << "no exception";
    } catch (int err) {
        EXPECT_EQ(err, 516);
    }
    // The failed B 3 is never released; A 1 is released as the cache unwinds out of the try block.
    EXPECT_EQ(stub_broker::calls, (std::vector<std::string>{"acquire A 1", "acquire B 3", "release A 1"}));

    // With no broker at all, acquire throws rather than dereferencing it.
    ae_suite_cache no_host(nullptr);
    EXPECT_THROW(no_host.acquire("A", 1), int);
}

TEST(SuiteCache, ReleaseAllEmptiesTheCacheForReuse)
{
    stub_broker::reset();
    ae_suite_cache cache(&stub_broker::table);
    cache.acquire("A", 1);
    cache.release_all();
    EXPECT_EQ(cache.acquired_count(), 0u);
    cache.acquire("A", 1);
    // Acquire, release, then a fresh acquire: the emptied cache asks the broker again.
    EXPECT_EQ(stub_broker::calls.size(), 3u);
}
