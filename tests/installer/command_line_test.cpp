// Command lines against an empty registry: what each prints and returns.
#include <gtest/gtest.h>

#include "installer/wide_text.h"
#include "tests/installer/plugdrop_fixture.h"

namespace zt1::plugdrop::testing {
namespace {

// What the tool prints for an empty registry: no versions of either host and no plug-in folders.
const std::wstring no_hosts =
    L"Detected After Effects Versions: []\n"
    L"Detected Premiere Pro Versions: []\n"
    L"Detected Plugin Locations: {}\n";
// A successful run prints the fixture's banner, the mode line and the detection lines; a failed
// one prints only the banner to out and its message to err.
const std::wstring installs = banner + L"Starting in Installer mode\n" + no_hosts;
const std::wstring uninstalls = banner + L"Starting in Uninstaller mode\n" + no_hosts;

using CommandLine = plugdrop_test;

// Flags may come before or after the name and the last of -install and -uninstall wins; flags
// match exactly, so case, extra dashes or trailing spaces make them unknown. The first error found
// ends the run with exit code 1, which is why b.aex, not -x, is reported in the two-name case. An
// empty name is skipped before a name, but after one it counts as a second plugin.
TEST_F(CommandLine, Table)
{
    struct Case {
        std::vector<std::u16string> arguments;
        std::wstring out;
        std::wstring err;
        int exit_code;
    };
    const Case cases[] = {
        {{u"Lumivex.aex"}, installs, L"", 0},
        {{u"Lumivex.aex", u"-uninstall"}, uninstalls, L"", 0},
        {{u"-uninstall", u"Lumivex.aex"}, uninstalls, L"", 0},
        {{u"-uninstall", u"-install", u"Lumivex.aex"}, installs, L"", 0},
        {{u"-install", u"Lumivex.aex", u"-uninstall"}, uninstalls, L"", 0},
        {{u"L\u00fcmivex \u65e5\u672c.aex"}, installs, L"", 0},
        // An empty name counts as none: a later one is taken.
        {{u"", u"Lumivex.aex"}, installs, L"", 0},

        {{}, banner, L"You did not specify a plugin to work with.\n", 1},
        {{u""}, banner, L"You did not specify a plugin to work with.\n", 1},
        {{u"-uninstall"}, banner, L"You did not specify a plugin to work with.\n", 1},
        {{u"-Install", u"x.aex"}, banner, L"Unknown argument \"-Install\"\n", 1},
        {{u"-", u"x.aex"}, banner, L"Unknown argument \"-\"\n", 1},
        {{u"x.aex", u"--install"}, banner, L"Unknown argument \"--install\"\n", 1},
        {{u"x.aex", u"-install "}, banner, L"Unknown argument \"-install \"\n", 1},
        // The first wrong argument ends the run.
        {{u"x.aex", u"-x", u"y.aex"}, banner, L"Unknown argument \"-x\"\n", 1},
        {{u"a.aex", u"b.aex", u"-x"},
         banner,
         L"You can only specify one plugin at a time. You already specified a.aex\n",
         1},
        {{u"a.aex", u""}, banner, L"You can only specify one plugin at a time. You already specified a.aex\n", 1},

        // Names that would leave the plug-in folders.
        {{u"../../x", u"-uninstall"},
         banner,
         L"The plugin must be a plain file name without a folder, not \"../../x\"\n",
         1},
        {{u"/etc/passwd"}, banner, L"The plugin must be a plain file name without a folder, not \"/etc/passwd\"\n", 1},
        {{u"sub/Lumivex.aex"},
         banner,
         L"The plugin must be a plain file name without a folder, not \"sub/Lumivex.aex\"\n",
         1},
        {{u"..\\x.aex"}, banner, L"The plugin must be a plain file name without a folder, not \"..\\x.aex\"\n", 1},
        {{u"."}, banner, L"The plugin must be a plain file name without a folder, not \".\"\n", 1},
        {{u".."}, banner, L"The plugin must be a plain file name without a folder, not \"..\"\n", 1},
    };
    for (const auto& c : cases) {
        // The trace shows the expected output, not the arguments, to tell failing cases apart.
        SCOPED_TRACE(::testing::PrintToString(c.out + L"|" + c.err));
        auto result = run(c.arguments);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.exit_code, c.exit_code);
    }
}

TEST_F(CommandLine, NamesThatOnlyLookLikePathsAreAccepted)
{
    // Dots are refused only as the whole name "." or ".."; names that merely start or end with
    // dots pass.
    for (const char16_t* name : {u"...", u"..aex", u"Lumivex.aex.", u".hidden"}) {
        auto result = run({name, u"-uninstall"});
        EXPECT_EQ(result.out, uninstalls) << to_stream_text(name);
        EXPECT_EQ(result.exit_code, 0);
    }
}

TEST_F(CommandLine, Utf8CommandLineBecomesWideText)
{
    std::wostringstream out, err;
    // UTF-8 bytes in argv are turned into wide text before the name is checked.
    const char* argv[] = {"plugdrop", "-uninstall", "L\xc3\xbcmivex.aex"};
    EXPECT_EQ(run_plugdrop(3, argv, out, err, settings()), 0);
    EXPECT_EQ(out.str(), uninstalls);
    EXPECT_EQ(err.str(), L"");

    std::wostringstream bad_out, bad_err;
    // A byte that is not valid UTF-8 stops the run; the message counts argv positions with the
    // program name as 0, so the name is argument 2.
    const char* invalid[] = {"plugdrop", "-uninstall", "L\xfcmivex.aex"};
    EXPECT_EQ(run_plugdrop(3, invalid, bad_out, bad_err, settings()), 1);
    EXPECT_EQ(bad_out.str(), banner);
    EXPECT_EQ(bad_err.str(), L"Argument 2 is not valid UTF-8 text.\n");
}

}  // namespace
}  // namespace zt1::plugdrop::testing
