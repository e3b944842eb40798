// The built module: what it exports and the resources it carries.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tools/ps_resources/aete_resource.h"
#include "tools/ps_resources/pipl_resource.h"

namespace {

// Reads the whole built module file. If the file cannot be opened, the stream yields nothing and
// the vector is empty, which the first test asserts against.
std::vector<std::uint8_t> module_bytes()
{
    std::ifstream in(LUMIVEX_PS_FILTER, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An empty needle counts as not found, so a resource builder that returned nothing cannot pass by
// matching trivially.
bool contains(const std::vector<std::uint8_t>& haystack, const std::vector<std::uint8_t>& needle)
{
    return !needle.empty() &&
           std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

TEST(PsFilterModule, CarriesThePiplAndAeteByteForByte)
{
    const std::vector<std::uint8_t> bytes = module_bytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(contains(bytes, zt1::make_pipl_resource()));
    EXPECT_TRUE(contains(bytes, zt1::make_aete_resource()));
}

TEST(PsFilterModule, ExportsOnlyTheEntryPointAndTheFactory)
{
    void* module = dlopen(LUMIVEX_PS_FILTER, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    EXPECT_NE(dlsym(module, "PluginMain"), nullptr);
    EXPECT_NE(dlsym(module, "create_ccomponent"), nullptr);
    // Each of these names must be unreachable through dlsym, so only the entry point and the
    // factory are public.
    for (const char* hidden :
         {"lumivex_module_resources", "lumivex_link_utils", "OutputDebugStringA", "_ZN3zt116ps_get_componentEv"})
        EXPECT_EQ(dlsym(module, hidden), nullptr) << hidden;
    dlclose(module);
}

}  // namespace
