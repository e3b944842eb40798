#include <gtest/gtest.h>

#include "effect/editor/lut_export_target.h"

using zt1::choose_lut_export_target;
using zt1::lut_export_format;

TEST(LutExportTarget, KnownExtensionsStayAndOthersGetTheChosenTypes)
{
    struct Case {
        const char* chosen;
        const char* pattern;
        const char* path;
        lut_export_format format;
    } cases[] = {
        // A known extension decides, whatever type was chosen.
        {"/tmp/look.cube", "*.cube", "/tmp/look.cube", lut_export_format::cube},
        {"/tmp/look.cube", "*.3dl", "/tmp/look.cube", lut_export_format::cube},
        {"/tmp/look.3dl", "*.cube", "/tmp/look.3dl", lut_export_format::three_dl},
        {"/tmp/look.3dl", "*.3dl", "/tmp/look.3dl", lut_export_format::three_dl},
        // Without one, the chosen type's extension is added.
        {"/tmp/look", "*.3dl", "/tmp/look.3dl", lut_export_format::three_dl},
        {"/tmp/look", "*.cube", "/tmp/look.cube", lut_export_format::cube},
        {"/tmp/look.txt", "*.3dl", "/tmp/look.txt.3dl", lut_export_format::three_dl},
        // Case counts: upper-case extensions are no known ones.
        {"/tmp/look.CUBE", "*.cube", "/tmp/look.CUBE.cube", lut_export_format::cube},
        {"/tmp/look.3DL", "*.3dl", "/tmp/look.3DL.3dl", lut_export_format::three_dl},
        {"/tmp/look.3DL", "*.cube", "/tmp/look.3DL.cube", lut_export_format::cube},
        // No type, or one that names both or neither, means Cube.
        {"/tmp/look", "", "/tmp/look.cube", lut_export_format::cube},
        {"/tmp/look", "*.3dl;*.cube", "/tmp/look.cube", lut_export_format::cube},
        {"/tmp/look", "*.png", "/tmp/look.cube", lut_export_format::cube},
        // An extension in a folder's name is not the file's.
        {"/tmp/a.3dl/look", "*.cube", "/tmp/a.3dl/look.cube", lut_export_format::cube},
    };
    for (const Case& c : cases) {
        const auto target = choose_lut_export_target(c.chosen, c.pattern);
        EXPECT_EQ(target.path, c.path) << c.chosen << " " << c.pattern;
        EXPECT_EQ(target.format, c.format) << c.chosen << " " << c.pattern;
    }
}
