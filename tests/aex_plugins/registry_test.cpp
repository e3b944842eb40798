// The instance registry: ids drawn again while taken, release in id order.
#include <gtest/gtest.h>

#include "aex_plugins/aex_component_registry.h"
#include "tests/aex_plugins/aex_test_component.h"

using namespace zt1;

namespace zt1 {

// Makes the generator draw from `seed`.
struct aex_component_registry_seeding {
    static void reseed(aex_component_registry& registry, std::uint64_t seed)
    {
        std::lock_guard lock(registry.mutex_);
        registry.generator_.seed(seed);
    }
};

}  // namespace zt1

namespace {

// The registry is the process's own: each test starts and ends with it empty,
// whatever the program's other tests left there.
class AexComponentRegistry : public ::testing::Test {
protected:
    void SetUp() override { empty(); }
    void TearDown() override { empty(); }
    static void empty()
    {
        while (aex_component_registry::instance().take_first()) {}
    }
    aex_component_registry& registry = aex_component_registry::instance();
};

}  // namespace

TEST_F(AexComponentRegistry, ADrawnIdThatIsTakenIsDrawnAgain)
{
    aex_component_registry_seeding::reseed(registry, 42);
    auto first = std::make_shared<aex_testing::aex_test_component>();
    const std::uint64_t a = registry.add_new(first);
    aex_component_registry_seeding::reseed(registry, 42);  // the generator would repeat the first id
    const std::uint64_t b = registry.add_new(std::make_shared<aex_testing::aex_test_component>());
    EXPECT_NE(a, b);
    EXPECT_EQ(registry.find(a), first);
    // Both stored: two entries to take, then none.
    EXPECT_NE(registry.take_first(), nullptr);
    EXPECT_NE(registry.take_first(), nullptr);
    EXPECT_EQ(registry.take_first(), nullptr);
}

TEST_F(AexComponentRegistry, AnIdTakenKeepsItsComponent)
{
    auto kept = std::make_shared<aex_testing::aex_test_component>();
    EXPECT_EQ(registry.add(7, kept), kept);
    EXPECT_EQ(registry.add(7, std::make_shared<aex_testing::aex_test_component>()), kept);
    registry.add(3, std::make_shared<aex_testing::aex_test_component>());
    EXPECT_NE(registry.take_first(), kept);
    EXPECT_EQ(registry.take_first(), kept);
    EXPECT_EQ(registry.take_first(), nullptr);
    EXPECT_EQ(registry.find(7), nullptr);
}
