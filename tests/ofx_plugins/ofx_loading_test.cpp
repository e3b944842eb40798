// The bundle as a host finds it: its exports, its plug-in record, the suites
// fetched at load and the actions it leaves to the host.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/ofx_plugins/ofx_bundle_fixture.h"
#include "tools/ofx_host/plugin_binary.h"

namespace zt1::ofxtest {
namespace {

// The defined global and weak names of the module's dynamic symbol table.
std::set<std::string> exported_names(const std::string& path)
{
    // Reads the whole module into memory; every offset below is an index into this buffer.
    std::ifstream in(path, std::ios::binary);
    std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GE(file.size(), sizeof(Elf64_Ehdr));
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file.data());
    EXPECT_EQ(std::memcmp(header->e_ident, ELFMAG, SELFMAG), 0);
    // Only the 64-bit layout is parsed, so every structure below is read as an Elf64 type.
    EXPECT_EQ(header->e_ident[EI_CLASS], ELFCLASS64);
    // The section header table starts e_shoff bytes into the file and holds e_shnum entries.
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.data() + header->e_shoff);
    std::set<std::string> names;
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM) continue;
        // For a dynamic symbol section, sh_link is the index of its string table.
        const char* strings = file.data() + sections[sections[i].sh_link].sh_offset;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(file.data() + sections[i].sh_offset);
        const std::size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
        // Index 0 is the reserved null symbol, so the loop starts at 1.
        for (std::size_t s = 1; s < count; ++s) {
            const int binding = ELF64_ST_BIND(symbols[s].st_info);
            // Imports (undefined) and local symbols are skipped, so only names the module defines
            // and exposes are kept.
            if (symbols[s].st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
            names.insert(strings + symbols[s].st_name);
        }
    }
    return names;
}

TEST(OfxBundleFile, SitsInTheLinuxBundleFolderAndExportsOnlyItsThreeEntryPoints)
{
    const std::string path = bundle_path();
    // The path must follow the bundle layout for Linux x86-64.
    EXPECT_NE(path.find("LumivexTest.ofx.bundle/Contents/Linux-x86-64/LumivexTest.ofx"), std::string::npos) << path;
    const std::set<std::string> expected = {"OfxGetNumberOfPlugins", "OfxGetPlugin", "create_ccomponent"};
    // Set equality, so any extra exported name fails the test.
    EXPECT_EQ(exported_names(path), expected);
}

TEST(OfxBundleFile, TheLumivexBundleExportsOnlyTheSameThree)
{
    // LUMIVEX_OFX_BUNDLE is a build-time macro, like the test bundle's path.
    const std::string path = LUMIVEX_OFX_BUNDLE;
    EXPECT_NE(path.find("Lumivex.ofx.bundle/Contents/Linux-x86-64/Lumivex.ofx"), std::string::npos) << path;
    const std::set<std::string> expected = {"OfxGetNumberOfPlugins", "OfxGetPlugin", "create_ccomponent"};
    EXPECT_EQ(exported_names(path), expected);
}

class OfxLoading : public OfxBundle {};

TEST_F(OfxLoading, OnePluginWhoseRecordNamesTheImageEffectApiAndTheComponent)
{
    ASSERT_EQ(host.load(bundle_path()), kOfxStatOK);
    EXPECT_EQ(host.plugin_count(), 1);
    const OfxPlugin& record = host.plugin();
    EXPECT_STREQ(record.pluginApi, "OfxImageEffectPluginAPI");
    EXPECT_EQ(record.apiVersion, 1);
    EXPECT_STREQ(record.pluginIdentifier, "com.zentaro.lumivexofx");
    EXPECT_EQ(record.pluginVersionMajor, 1u);
    EXPECT_EQ(record.pluginVersionMinor, 1u);
    // The load goes through the host, so both registration and the load action log their lines.
    EXPECT_TRUE(debug.contains("Wrapper version is 4"));
    EXPECT_TRUE(debug.contains("Register plugin: com.zentaro.lumivexofx"));
    EXPECT_TRUE(debug.contains("OFX action received: OfxActionLoad"));
}

TEST_F(OfxLoading, EveryCallOfOfxGetPluginRegistersButOnlyTheFirstMakesTheComponent)
{
    // Loads the module and calls its entry points directly, without any host actions.
    ofxhost::plugin_binary binary(bundle_path());
    OfxPlugin* first = binary.plugin(0);
    // Indices out of range give null, and asking for 0 again returns the same record.
    EXPECT_EQ(binary.plugin(1), nullptr);
    EXPECT_EQ(binary.plugin(-1), nullptr);
    EXPECT_EQ(binary.plugin(0), first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(debug.count("Wrapper version is 4"), 1u);
    // Four calls to plugin(), including the two out-of-range ones, log four registrations but only
    // one wrapper line.
    EXPECT_EQ(debug.count("Register plugin: com.zentaro.lumivexofx"), 4u);
}

TEST_F(OfxLoading, FetchesTheSevenSuitesInOrder)
{
    ASSERT_EQ(host.load(bundle_path()), kOfxStatOK);
    const std::vector<std::string> expected = {"fetchSuite OfxImageEffectSuite 1", "fetchSuite OfxPropertySuite 1",
                                               "fetchSuite OfxParameterSuite 1",   "fetchSuite OfxMemorySuite 1",
                                               "fetchSuite OfxMultiThreadSuite 1", "fetchSuite OfxMessageSuite 1",
                                               "fetchSuite OfxInteractSuite 1"};
    // matching() returns the log lines that contain the text, in the order they were logged.
    EXPECT_EQ(host.log().matching("fetchSuite"), expected);
}

struct missing_suite {
    const char* name;
    // A pointer to the host_config flag that this case turns off.
    bool ofxhost::host_config::*switch_;
    OfxStatus load_status;
};

// Google Test finds this through argument-dependent lookup when it prints a parameter.
void PrintTo(const missing_suite& m, std::ostream* out) { *out << m.name << " suite missing"; }

class OfxLoadingWithout : public ::testing::TestWithParam<missing_suite> {};

TEST_P(OfxLoadingWithout, TheLoadActionReportsWhetherTheHostLacksARequiredSuite)
{
    debug_capture debug;
    ofxhost::host_config config;
    // Only the chosen suite is switched off; every other flag keeps its default.
    config.*GetParam().switch_ = false;
    ofxhost::plugin_host host(config);
    EXPECT_EQ(host.load(bundle_path()), GetParam().load_status);
    // The plug-in asks for all seven suites even when one of them is missing.
    EXPECT_EQ(host.log().count("fetchSuite"), 7u) << "every suite is asked for";
    if (GetParam().load_status != kOfxStatOK) {
        // A host that goes on regardless gets no work done, and no crash.
        EXPECT_EQ(host.describe(), kOfxStatReplyDefault);
    } else {
        EXPECT_EQ(host.describe(), kOfxStatOK);
    }
}

// Missing ImageEffect, Property or Parameter makes load return 4; the other four leave it at 0,
// which is kOfxStatOK. The lambda names each case after its suite.
INSTANTIATE_TEST_SUITE_P(Suites, OfxLoadingWithout,
                         ::testing::Values(missing_suite{"ImageEffect", &ofxhost::host_config::image_effect_suite, 4},
                                           missing_suite{"Property", &ofxhost::host_config::property_suite, 4},
                                           missing_suite{"Parameter", &ofxhost::host_config::parameter_suite, 4},
                                           missing_suite{"Memory", &ofxhost::host_config::memory_suite, 0},
                                           missing_suite{"MultiThread", &ofxhost::host_config::multithread_suite, 0},
                                           missing_suite{"Message", &ofxhost::host_config::message_suite, 0},
                                           missing_suite{"Interact", &ofxhost::host_config::interact_suite, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfxLoading, ActionsItDoesNotHandleAreLeftToTheHostsDefaults)
{
    start();
    effect& e = host.new_instance();
    ASSERT_EQ(host.create_instance(e), kOfxStatOK);
    // A lowercase name and an unknown name get the default reply as well, alongside the standard
    // actions the plug-in does not handle.
    for (const char* action : {kOfxActionUnload, kOfxActionPurgeCaches, kOfxActionSyncPrivateData,
                               kOfxImageEffectActionGetRegionOfDefinition, kOfxImageEffectActionGetClipPreferences,
                               kOfxActionBeginInstanceChanged, "ofxactionrender", "Unknown"}) {
        // Labels any failure with the action that caused it.
        SCOPED_TRACE(action);
        EXPECT_EQ(host.send_action(action, e.handle(), nullptr, nullptr), kOfxStatReplyDefault);
    }
}

}  // namespace
}  // namespace zt1::ofxtest
