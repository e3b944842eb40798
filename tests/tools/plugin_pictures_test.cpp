// Every plug-in module carries every picture of the editor, under its file
// name, with the bytes the build drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/tools/editor_picture_files.h"

namespace {

using namespace zt1::picture_testing;

// An empty needle is reported as absent, because std::search would match it at the start of any
// haystack and the test would pass for an empty picture file.
bool contains(const std::vector<std::uint8_t>& haystack, const std::vector<std::uint8_t>& needle)
{
    if (needle.empty()) return false;
    const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
    return std::search(haystack.begin(), haystack.end(), searcher) != haystack.end();
}

TEST(PluginPictures, EveryModuleCarriesEveryPictureByName)
{
    for (const char* module : {LUMIVEX_AEX_MODULE, LUMIVEX_OFX_MODULE, LUMIVEX_PS_MODULE}) {
        SCOPED_TRACE(module);
        const std::vector<std::uint8_t> bytes = read_bytes(module);
        ASSERT_FALSE(bytes.empty());
        for (const expected_picture& e : editor_pictures) {
            SCOPED_TRACE(e.name);
            const std::string name = e.name;
            // The name followed by a NUL, so the match is the whole name ending there, not a
            // prefix of some longer string in the module.
            std::vector<std::uint8_t> entry(name.begin(), name.end());
            entry.push_back(0);
            EXPECT_TRUE(contains(bytes, entry)) << "the name in the resource table";
            // The built picture's bytes must appear in one unbroken run inside the module file.
            EXPECT_TRUE(contains(bytes, read_bytes(built_picture(e.name)))) << "the picture's bytes";
        }
    }
}

}  // namespace
