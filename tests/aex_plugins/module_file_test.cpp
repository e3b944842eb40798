// The built module as a file: what it exports and the PiPL it carries.
#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/aex_plugins/aex_module_fixture.h"

using namespace zt1::aex_testing;

namespace {

// Reads the whole file as bytes. An unreadable path gives an empty vector, not an error.
std::vector<char> read_file(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(AexModuleFile, ExportsOnlyTheEntryPointAndTheFactory)
{
    void* module = ::dlopen(test_module(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    EXPECT_NE(::dlsym(module, "EntryPointFunc"), nullptr);
    EXPECT_NE(::dlsym(module, "create_ccomponent"), nullptr);
    // Helper names, one of them a Windows API name, must stay out of the module's dynamic symbol
    // table.
    EXPECT_EQ(::dlsym(module, "lumivex_module_resources"), nullptr);
    EXPECT_EQ(::dlsym(module, "GetModuleFileNameA"), nullptr);
    ::dlclose(module);
}

TEST(AexModuleFile, CarriesThePiplResource)
{
    const std::vector<char> pipl = read_file(LUMIVEX_AEX_PIPL_FILE);
    // The size floor stops an empty or cut-short PiPL file from passing, because std::search finds
    // an empty range at once. It then needs the PiPL bytes as one unbroken run inside the module.
    ASSERT_GT(pipl.size(), 200u);
    const std::vector<char> module = read_file(test_module());
    EXPECT_NE(std::search(module.begin(), module.end(), pipl.begin(), pipl.end()), module.end());
}
