/*
 * Checks that the resource files the build step wrote still equal what the resource builders
 * produce now.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "tools/ps_resources/aete_resource.h"
#include "tools/ps_resources/pipl_resource.h"

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> read_file(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The build step's files are what the module will embed.
TEST(PsResourceFiles, BuildWritesTheCurrentResources)
{
    EXPECT_EQ(read_file(LUMIVEX_PS_PIPL_FILE), zt1::make_pipl_resource());
    EXPECT_EQ(read_file(LUMIVEX_PS_AETE_FILE), zt1::make_aete_resource());
}

}  // namespace
