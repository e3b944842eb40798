/*
 * Loads each built module of the effect by its path and uses nm to check that the factory is its
 * only defined exported function. It then calls that factory and checks the component's
 * identifier, parameter count and state size. exported_functions turns nm's output into names, and
 * the test runs it and dlopen once for each module.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "effect/lumivex.h"

namespace {

using factory = zt1::lumivex* (*)();

// Defined function symbols of a module's dynamic symbol table.
std::vector<std::string> exported_functions(const std::string& path)
{
    std::vector<std::string> names;
    const std::string command = "nm -D --defined-only '" + path + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        char address[64], type[8], name[400];
        // Each nm line is read as address, type letter and name, and only T (text) and W (weak)
        // symbols count. A line that does not give all three fields fails the match and is
        // skipped.
        if (std::sscanf(line, "%63s %7s %399s", address, type, name) == 3 && (type[0] == 'T' || type[0] == 'W'))
            names.push_back(name);
    }
    ::pclose(pipe);
    return names;
}

TEST(EffectEntry, EveryBuildExportsTheFactoryUnderItsPlainName)
{
    struct row {
        const char* path;
        const char* identifier;
    } rows[] = {
        {LUMIVEX_ENTRY_AEX, "com.zentaro.lumivexpremiereae"},
        {LUMIVEX_ENTRY_OFX, "com.zentaro.lumivexofx"},
        {LUMIVEX_ENTRY_PS, "com.zentaro.lumivexps"},
    };
    ::unsetenv("DISPLAY");
    for (const row& r : rows) {
        EXPECT_EQ(exported_functions(r.path), std::vector<std::string>{"create_ccomponent"}) << r.path;
        void* module = ::dlopen(r.path, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << ::dlerror();
        auto make = reinterpret_cast<factory>(::dlsym(module, "create_ccomponent"));
        ASSERT_NE(make, nullptr) << r.path;
        {
            // The component is released inside this block, before dlclose unmaps the module that
            // holds its destructor.
            std::shared_ptr<zt1::icomponent_v1> component(make());
            EXPECT_EQ(component->get_identifier(), r.identifier);
            EXPECT_EQ(component->get_parameter_count(), 0);
            EXPECT_EQ(component->get_state_size(), 8u + 4325581u);
        }
        ::dlclose(module);
    }
}

}  // namespace
