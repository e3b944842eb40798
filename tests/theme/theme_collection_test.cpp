/*
 * Exercises lumivex_theme_collection_v1, which keeps themes keyed by uid plus a separately stored
 * default theme. A lookup by uid checks the map first and falls back to the default when the uid
 * matches it. The name and version listings show the default's uid next to the mapped ones, and
 * remove_theme can drop those entries while the default itself stays. Replacing or removing an
 * entry never changes a theme a caller already holds. The last test runs writers and readers on
 * their own threads and checks that every snapshot a reader sees is consistent.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "theme/lumivex_theme_collection_v1.h"

using namespace zt1;

namespace {

// The constructor takes name, version and uid in that order, which is the reverse of this helper's
// parameter order.
std::shared_ptr<const lumivex_theme_v1> make_theme(std::uint32_t uid, std::uint32_t version, const std::string& name)
{
    return std::make_shared<const lumivex_theme_v1>(name, version, uid);
}

}  // namespace

TEST(ThemeCollection, StartsEmptyAndIgnoresEmptyPointers)
{
    lumivex_theme_collection_v1 c;
    EXPECT_FALSE(c.get_default_theme());
    EXPECT_FALSE(c.get_theme_by_uid(0));
    // Both calls must do nothing when given null; had either stored an empty entry, the listings
    // below would not be empty.
    c.add_or_replace_theme(nullptr);
    c.set_default_theme(nullptr);
    EXPECT_TRUE(c.get_theme_names_with_uid().empty());
    EXPECT_TRUE(c.get_theme_uids_with_versions().empty());
    EXPECT_FALSE(c.get_default_theme());
}

TEST(ThemeCollection, LooksUpThemesThenTheDefault)
{
    lumivex_theme_collection_v1 c;
    const auto builtin = make_theme(1, 2, "Built-in");
    c.set_default_theme(builtin);
    const auto dusk = make_theme(7, 3, "Dusk");
    c.add_or_replace_theme(dusk);

    EXPECT_EQ(c.get_theme_by_uid(7), dusk);
    EXPECT_EQ(c.get_theme_by_uid(1), builtin);
    // Uid 8 is neither mapped nor the default's, so the lookup yields an empty pointer.
    EXPECT_FALSE(c.get_theme_by_uid(8));
    EXPECT_EQ(c.get_default_theme(), builtin);
    const auto names = c.get_theme_names_with_uid();
    // Two entries: the mapped Dusk, and uid 1, which only set_default_theme supplied.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names.at(1), "Built-in");
    EXPECT_EQ(c.get_theme_uids_with_versions().at(7), 3);

    // A theme of the default's uid in the map takes precedence.
    const auto override_builtin = make_theme(1, 5, "Built-in v5");
    c.add_or_replace_theme(override_builtin);
    EXPECT_EQ(c.get_theme_by_uid(1), override_builtin);
    // The default still returns the object given to set_default_theme, so map precedence affects
    // lookup by uid only.
    EXPECT_EQ(c.get_default_theme(), builtin);
}

TEST(ThemeCollection, ReplaceAndRemoveLeaveEarlierHoldersAlone)
{
    lumivex_theme_collection_v1 c;
    c.set_default_theme(make_theme(1, 1, "Default"));
    c.add_or_replace_theme(make_theme(7, 1, "Old"));
    // held shares ownership of the Old theme, so it must stay valid and unchanged after the map
    // lets go of it.
    const auto held = c.get_theme_by_uid(7);
    // names_before is a copy; later replacement and removal must not reach it.
    const auto names_before = c.get_theme_names_with_uid();

    c.add_or_replace_theme(make_theme(7, 2, "New"));
    EXPECT_EQ(held->get_name(), "Old");
    EXPECT_EQ(c.get_theme_by_uid(7)->get_name(), "New");
    EXPECT_EQ(c.get_theme_names_with_uid().at(7), "New");
    EXPECT_EQ(c.get_theme_uids_with_versions().at(7), 2);

    c.remove_theme(7);
    c.remove_theme(12345);  // absent: ignored
    EXPECT_FALSE(c.get_theme_by_uid(7));
    EXPECT_EQ(held->get_name(), "Old");
    EXPECT_EQ(names_before.at(7), "Old");
    EXPECT_EQ(c.get_theme_names_with_uid().count(7), 0u);

    // Removing the default's uid drops its entries, not the default itself.
    c.remove_theme(1);
    // The listings lose uid 1, yet a lookup by uid 1 still falls back to the stored default.
    EXPECT_EQ(c.get_theme_names_with_uid().count(1), 0u);
    EXPECT_EQ(c.get_theme_uids_with_versions().count(1), 0u);
    ASSERT_TRUE(c.get_theme_by_uid(1));
    EXPECT_EQ(c.get_theme_by_uid(1)->get_name(), "Default");
}

TEST(ThemeCollection, ReadersAndWritersAcrossThreads)
{
    lumivex_theme_collection_v1 c;
    c.set_default_theme(make_theme(1, 1, "Default"));
    std::atomic<bool> stop{false};
    std::atomic<long> lookups{0};
    std::atomic<bool> inconsistent{false};

    std::vector<std::thread> threads;
    // Each writer cycles through uids 100..131; for w = 0 and n = 1 the uid is 100 + 7 % 32 = 107,
    // and every fifth pass also removes 100 + (n + w) % 32, so entries keep appearing and
    // vanishing.
    for (int w = 0; w < 3; ++w)
        threads.emplace_back([&, w] {
            for (std::uint32_t n = 0; n < 3000; ++n) {
                const std::uint32_t uid = 100 + (n * 7 + std::uint32_t(w)) % 32;
                // The name is derived from the uid, which lets readers spot a theme stored or
                // returned under the wrong key.
                c.add_or_replace_theme(make_theme(uid, n, "t" + std::to_string(uid)));
                if (n % 5 == 0) c.remove_theme(100 + (n + std::uint32_t(w)) % 32);
            }
        });
    for (int r = 0; r < 5; ++r)
        threads.emplace_back([&] {
            while (!stop) {
                for (std::uint32_t uid = 100; uid < 132; ++uid) {
                    const auto t = c.get_theme_by_uid(uid);
                    // A found theme must carry the uid it was looked up by and the matching name.
                    if (t && (t->get_uuid() != uid || t->get_name() != "t" + std::to_string(uid))) inconsistent = true;
                }
                const auto names = c.get_theme_names_with_uid();
                for (const auto& [uid, name] : names)
                    if (uid != 1 && name != "t" + std::to_string(uid)) inconsistent = true;
                c.get_theme_uids_with_versions();
                // Nothing here removes or replaces uid 1, so it and the default must be found on
                // every pass.
                if (!c.get_theme_by_uid(1) || !c.get_default_theme()) inconsistent = true;
                ++lookups;
            }
        });
    for (int w = 0; w < 3; ++w) threads[std::size_t(w)].join();
    // On a loaded machine the readers may not have run yet: let them finish a pass.
    while (lookups.load() == 0) std::this_thread::yield();
    // stop is set only after the writers have finished and at least one reader pass has completed,
    // so the lookups check below cannot fail on timing alone.
    stop = true;
    for (std::size_t k = 3; k < threads.size(); ++k) threads[k].join();

    EXPECT_FALSE(inconsistent);
    EXPECT_GT(lookups.load(), 0);
    // Every uid ends with its last writer's theme or removed, names and versions in step.
    const auto names = c.get_theme_names_with_uid();
    const auto versions = c.get_theme_uids_with_versions();
    // With all writers joined, a uid's presence in a lookup and in the names snapshot must agree,
    // and its listed version must equal the theme's own.
    for (std::uint32_t uid = 100; uid < 132; ++uid) {
        const auto t = c.get_theme_by_uid(uid);
        EXPECT_EQ(bool(t), names.count(uid) == 1) << uid;
        if (t) {
            EXPECT_EQ(versions.at(uid), std::int32_t(t->get_version())) << uid;
        }
    }
}
