/*
 * Keeps one registry per process behind process() and empties it whenever the running gtest test
 * differs from the one that last asked, so each test sees only its own items.
 */
#include "tests/hosts/ps/ps_descriptor_registry.h"

#include <gtest/gtest.h>

namespace zt1::test {

ps_descriptor_registry& ps_descriptor_registry::process()
{
    static ps_descriptor_registry registry;
    // Items an earlier test left in the same process must not reach this one.
    static const ::testing::TestInfo* owner = nullptr;
    const ::testing::TestInfo* current = ::testing::UnitTest::GetInstance()->current_test_info();
    if (current != owner) {
        registry.clear();
        owner = current;
    }
    return registry;
}

void ps_descriptor_registry::put(const std::string& key, ps_descriptor descriptor, bool persistent)
{
    // An existing key is overwritten, its persistence flag included.
    entries_[key] = entry{std::move(descriptor), persistent};
}

const ps_descriptor_registry::entry* ps_descriptor_registry::find(const std::string& key) const
{
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace zt1::test
