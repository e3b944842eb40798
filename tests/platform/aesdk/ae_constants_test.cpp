/*
 * Checks the AE SDK constant helpers against fixed words: PF_VERSION packing of version parts, and
 * four-character codes built with the first character in the top byte.
 */
#include <gtest/gtest.h>

#include "platform/aesdk/ae_constants.h"

TEST(AeConstants, VersionWords)
{
    struct Case {
        A_u_long major, minor, bugfix, build, word;
    };
    // The fourth PF_VERSION argument is 0 in every case.
    for (const Case c : {Case{1, 1, 0, 0, 0x00088000u}, {2, 3, 4, 5, 0x0011A005u}, {9, 0, 0, 0, 0x04080000u}})
        EXPECT_EQ(PF_VERSION(c.major, c.minor, c.bugfix, 0, c.build), c.word) << c.major << "." << c.minor;
}

TEST(AeConstants, FourCharacterCodesPutTheFirstCharacterHigh)
{
    EXPECT_EQ(ae_fourcc("FXTC"), 0x46585443u);
    EXPECT_EQ(PF_APPL_ID_PREMIERE, 0x50724D72u);
}
