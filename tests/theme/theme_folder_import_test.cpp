/*
 * Tests lumivex_vault::import_theme_from_folder. It reads theme.json from a folder, loads the
 * background picture and the LUT files the JSON names, and returns either a theme or null together
 * with an English and a German message. The import helper starts both messages at a sentinel so
 * tests can tell when nothing was written. Cases cover accepted JSON forms, every error message
 * word for word, size limits, names that resolve outside the folder, and LUT reader exceptions
 * that pass through.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "framework/object_id.h"
#include "platform/win32/debug_output.h"
#include "tests/theme/theme_folder_fixture.h"
#include "theme/lumivex_vault.h"

using namespace zt1;

namespace {

struct import_result {
    std::shared_ptr<lumivex_theme_v1> theme;
    // The "untouched" sentinel shows whether the import wrote a message; on success both are
    // expected to stay as they are.
    std::string english = "untouched";
    std::string german = "untouched";
};

import_result import(const std::string& folder)
{
    import_result r;
    r.theme = lumivex_vault::import_theme_from_folder(folder, r.english, r.german);
    return r;
}

}  // namespace

TEST(ThemeFolderImport, UsableFolderGivesTheTheme)
{
    test::theme_folder dir;
    std::filesystem::create_directory(dir / "sub");
    // The uid text " 0X1A2B!" is read as hex 0x1a2b despite the space, the uppercase prefix and
    // the trailing "!". Unknown members are ignored, and "sub/../c.cube" stays inside the folder,
    // so it is accepted.
    dir.json(R"({"name": "Warm", "version": 2, "uid": " 0X1A2B!", "ignored": [1, 2],
                 "wheel": {"background": "wheel.png"},
                 "luts": [{"name": "a.cube", "rotation": 10}, {"name": "b.3dl", "rotation": 200.25},
                          {"name": "sub/../c.cube"}],
                 "post_processing": {"enabled": true, "lut": "c.cube"}})");
    const import_result r = import(dir.folder());
    ASSERT_TRUE(r.theme) << r.english;
    EXPECT_EQ(r.english, "untouched");
    EXPECT_EQ(r.german, "untouched");
    EXPECT_EQ(r.theme->get_name(), "Warm");
    EXPECT_EQ(r.theme->get_version(), 2u);
    EXPECT_EQ(r.theme->get_uuid(), 0x1a2bu);
    EXPECT_EQ(std::string(r.theme->get_background_raw_data(), r.theme->get_background_raw_data_length()),
              test::png_bytes);
    const auto anchors = r.theme->get_luts();
    ASSERT_EQ(anchors.size(), 3u);
    EXPECT_EQ(anchors[0].angle, 10.0f);
    EXPECT_EQ(anchors[1].angle, 200.25f);
    EXPECT_EQ(anchors[2].angle, 0.0f);  // no rotation
    // a.cube maps red r to r * 0.9 + 0.1, so entry 0, where r is 0, reads a red of 0.1.
    EXPECT_NEAR((*anchors[0].lut)[0].r, 0.1f, 1e-6f);
    // The 3dl values run to 1023 and the expected far-corner green is 1023/1024, so they are
    // scaled by 1/1024.
    EXPECT_EQ((*anchors[1].lut)[lut_argb<32>::index(31, 31, 31)].g, 1023.0f / 1024.0f);
    ASSERT_TRUE(r.theme->get_post_processing_lut());
    EXPECT_NEAR((*r.theme->get_post_processing_lut())[0].r, 0.3f, 1e-6f);
}

TEST(ThemeFolderImport, ByteOrderMarkIsSkipped)
{
    test::theme_folder dir;
    // These three bytes are the UTF-8 byte order mark; the JSON after them must still parse.
    dir.json("\xEF\xBB\xBF" + test::theme_json());
    const import_result with_bom = import(dir.folder());
    ASSERT_TRUE(with_bom.theme) << with_bom.english;
    EXPECT_EQ(with_bom.theme->get_uuid(), 0x1a2bu);
    EXPECT_EQ(with_bom.theme->get_luts().size(), 2u);
}

TEST(ThemeFolderImport, VersionOneWithoutUidHashesNameAndTime)
{
    test::theme_folder dir;
    dir.json(test::theme_json(R"("version": 1)"));
    // The uid hashes the name plus the current timestamp, so the check only means something when
    // the timestamp was the same before and after the import; up to three tries.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string before = lumivex_vault::get_current_timestamp();
        const import_result r = import(dir.folder());
        const std::string after = lumivex_vault::get_current_timestamp();
        ASSERT_TRUE(r.theme) << r.english;
        if (before != after) continue;  // the second changed during the import
        EXPECT_EQ(r.theme->get_uuid(), object_id(std::string("Warm") + before).value());
        EXPECT_EQ(r.theme->get_version(), 1u);
        return;
    }
    FAIL() << "the clock kept changing";
}

TEST(ThemeFolderImport, EveryMessageWithItsValue)
{
    test::theme_folder dir;
    const std::string f = dir.folder();
    const std::string json_path = f + "/theme.json";
    dir.write("ok.cube", test::shifted_cube(0.0f));
    std::string eleven;
    // Eleven anchors at 0, 30, ... 300 degrees; like zero or one anchor, this count is refused as
    // inconsistent.
    for (int i = 0; i < 11; ++i)
        eleven += std::string(i ? "," : "") + R"({"name": "a.cube", "rotation": )" + std::to_string(i * 30) + "}";
    const struct {
        const char* what;
        std::string json;  // empty: no theme.json at all
        std::string english;
        std::string german;
    } cases[] = {
        {"no file", "", "Failed to open or read file '" + json_path + "'",
         "Fehler beim Öffnen oder beim Lesen der Datei '" + json_path + "'"},
        {"white space only", " \n\t ", "The file 'theme.json' file may have formatting errors (code 1).",
         "Die Datei 'theme.json' ist eventuell nicht korrekt formatiert (Fehlercode 1)."},
        {"two roots", "{} {}", "The file 'theme.json' file may have formatting errors (code 2).",
         "Die Datei 'theme.json' ist eventuell nicht korrekt formatiert (Fehlercode 2)."},
        {"comment", "// no\n{}", "The file 'theme.json' file may have formatting errors (code 3).",
         "Die Datei 'theme.json' ist eventuell nicht korrekt formatiert (Fehlercode 3)."},
        {"no name", R"({"version": 1})", "Need to specify theme name (\"name\": \"myname\") in theme.json root.",
         "Der Name der Theme muss als \"name\": \"myname\" in der Datei theme.json in der obersten JSON-Ebene "
         "stehen."},
        {"version text", R"({"name": "x", "version": "2"})",
         "Need to specify theme version (\"version\": N) in theme.json root.",
         "Die Version der Theme muss als \"version\": N (ganze Zah) in der Datei theme.json in der obersten "
         "JSON-Ebene stehen."},
        {"version 0", R"({"name": "x", "version": 0})", "Theme version must be greater equal 1.",
         "Die Version der Theme muss größer oder gleich 1 sein."},
        {"uid zz", R"({"name": "x", "version": 2, "uid": "zz"})",
         "Cannot understand specified \"uid\" ('zz') as hexidecimal.",
         "Die \"uid\" muss hexidezimal sein (es wurde zz angegeben)."},
        {"no uid", R"({"name": "x", "version": 2})",
         "If theme version is greater then 1, need to specify the \"uid\" of an existing theme that is to be "
         "modified.",
         "Wenn die Version der Theme größer als 1 sein soll, muss auch die \"uid\" einer vorhandenen Theme "
         "angegeben sein."},
        {"no background", R"({"name": "x", "version": 1, "wheel": {"background": "none.png"}})",
         "Failed to open or read file '" + f + "/none.png'.",
         "Die Datei '" + f + "/none.png' konnte nicht gefunden, nicht geöffnet oder nicht gelesen werden."},
        {"png as lut", test::theme_json().replace(test::theme_json().find("b.3dl"), 5, "wheel.png"),
         "Failed to load LUT from file or resource 'wheel.png'.",
         "Fehler beim Laden einer LUT aus der Datei oder Ressource'wheel.png'."},
        {"one lut",
         R"({"name": "x", "version": 1, "wheel": {"background": "wheel.png"}, "luts": [{"name": "a.cube"}]})",
         "Theme is not self-consistent. Please check the angle values.",
         "Die Theme ist nicht schlüssig. Überprüfen Sie bitte die Winkelzahlen."},
        {"no luts", R"({"name": "x", "version": 1, "wheel": {"background": "wheel.png"}})",
         "Theme is not self-consistent. Please check the angle values.",
         "Die Theme ist nicht schlüssig. Überprüfen Sie bitte die Winkelzahlen."},
        {"eleven anchors",
         R"({"name": "x", "version": 1, "wheel": {"background": "wheel.png"}, "luts": [)" + eleven + "]}",
         "Theme is not self-consistent. Please check the angle values.",
         "Die Theme ist nicht schlüssig. Überprüfen Sie bitte die Winkelzahlen."},
    };
    for (const auto& c : cases) {
        // Each case starts with no theme.json; an empty json field leaves the file absent.
        std::filesystem::remove(json_path);
        if (!c.json.empty()) dir.json(c.json);
        // The capture collects what the import writes to the debug output, whose start must equal
        // the English message.
        win32::debug_output_capture debug;
        const import_result r = import(f);
        EXPECT_FALSE(r.theme) << c.what;
        EXPECT_EQ(r.english, c.english) << c.what;
        EXPECT_EQ(r.german, c.german) << c.what;
        EXPECT_EQ(debug.text().substr(0, c.english.size()), c.english) << c.what;
    }
}

TEST(ThemeFolderImport, FileThatCannotBeReadWhole)
{
    test::theme_folder dir;
    // Opened but never read: over the 64 MiB cap (sparse, so cheap).
    std::filesystem::resize_file(dir.write("theme.json", "{}"), 64ull * 1024 * 1024 + 1);
    const import_result r = import(dir.folder());
    EXPECT_FALSE(r.theme);
    // This message ends in a newline, unlike the one for an empty file or a folder below.
    EXPECT_EQ(r.english, "Failed to open or read file '" + dir.folder() + "/theme.json'\n");
    EXPECT_EQ(r.german, "Die Datei '" + dir.folder() +
                            "/theme.json' konnte nicht gefunden, nicht geöffnet oder nicht gelesen werden.\n");

    // Empty, or a folder in its place: cannot be opened as a theme description.
    for (const bool as_folder : {false, true}) {
        std::filesystem::remove(dir / "theme.json");
        if (as_folder)
            std::filesystem::create_directory(dir / "theme.json");
        else
            dir.json("");
        // An empty file and a folder named theme.json give the same message, without the trailing
        // newline.
        EXPECT_EQ(import(dir.folder()).english, "Failed to open or read file '" + dir.folder() + "/theme.json'");
    }
}

TEST(ThemeFolderImport, ParseErrorGoesToTheDebugOutputWithTheFile)
{
    test::theme_folder dir;
    dir.json("{\"name\": ");
    win32::debug_output_capture debug;
    const import_result r = import(dir.folder());
    // The debug output holds the English message followed directly by the file's text.
    EXPECT_EQ(debug.text(), r.english + "{\"name\": ");
}

TEST(ThemeFolderImport, WrongShapesFailWithAMessageInsteadOfAsserting)
{
    test::theme_folder dir;
    const auto message_of = [&](const std::string& json) {
        dir.json(json);
        return import(dir.folder()).english;
    };
    const std::string name = "Need to specify theme name (\"name\": \"myname\") in theme.json root.";
    const std::string version = "Need to specify theme version (\"version\": N) in theme.json root.";
    const std::string consistent = "Theme is not self-consistent. Please check the angle values.";
    const auto lut = [](const std::string& v) { return "Failed to load LUT from file or resource '" + v + "'."; };
    const auto uid = [](const std::string& v) {
        return "Cannot understand specified \"uid\" ('" + v + "') as hexidecimal.";
    };
    // A root that is not an object is reported as a missing name.
    EXPECT_EQ(message_of("[1, 2]"), name);
    EXPECT_EQ(message_of("\"text\""), name);
    EXPECT_EQ(message_of(R"({"name": 5, "version": 1})"), name);
    // A name of 65536 characters is also reported as missing.
    EXPECT_EQ(message_of(R"({"name": ")" + std::string(65536, 'n') + R"(", "version": 1})"), name);
    EXPECT_EQ(message_of(R"({"name": "x"})"), version);
    EXPECT_EQ(message_of(R"({"name": "x", "version": 1.5})"), version);
    // 3e9 and 3000000000 are above 2147483647 and are refused like non-numbers, while 2.0 is
    // accepted in a later test.
    EXPECT_EQ(message_of(R"({"name": "x", "version": 3e9})"), version);
    EXPECT_EQ(message_of(R"({"name": "x", "version": 3000000000})"), version);
    // -1 is a whole number, so it reaches the range check rather than the type check.
    EXPECT_EQ(message_of(R"({"name": "x", "version": -1})"), "Theme version must be greater equal 1.");
    EXPECT_EQ(message_of(test::theme_json(R"("version": 2, "uid": 1234)")), uid("1234"));
    EXPECT_EQ(message_of(test::theme_json(R"("version": 2, "uid": "0")")), uid("0"));  // uid 0 is "no theme"
    // Nine hex digits do not fit 32 bits.
    EXPECT_EQ(message_of(test::theme_json(R"("version": 2, "uid": "100000000")")), uid("100000000"));
    EXPECT_EQ(message_of(test::theme_json(R"("version": 2, "uid": "0x")")), uid("0x"));
    // A wheel that is not an object gives an empty background name, so the message shows the
    // folder with a trailing slash.
    EXPECT_EQ(message_of(R"({"name": "x", "version": 1, "wheel": "wheel.png"})"),
              "Failed to open or read file '" + dir.folder() + "/'.");
    const std::string head = R"({"name": "x", "version": 1, "wheel": {"background": "wheel.png"}, )";
    // The message shows the offending element as compact JSON, without spaces.
    EXPECT_EQ(message_of(head + R"("luts": {"name": "a.cube"}})"), lut(R"({"name":"a.cube"})"));
    EXPECT_EQ(message_of(head + R"("luts": [{"rotation": 5}, {"name": "a.cube"}]})"), lut(R"({"rotation":5})"));
    EXPECT_EQ(message_of(head + R"("luts": ["a.cube", "b.3dl"]})"), lut(R"("a.cube")"));
    // A rotation given as text or as 1e300 leads to the consistency message, not a parse error.
    EXPECT_EQ(message_of(head + R"("luts": [{"name": "a.cube", "rotation": "90"}, {"name": "b.3dl"}]})"), consistent);
    EXPECT_EQ(message_of(head + R"("luts": [{"name": "a.cube", "rotation": 1e300}, {"name": "b.3dl"}]})"), consistent);
    // enabled true without a lut gives an empty LUT name in the message.
    EXPECT_EQ(message_of(head + R"("luts": [{"name": "a.cube"}, {"name": "b.3dl", "rotation": 90}],
                                   "post_processing": {"enabled": true}})"),
              lut(""));
    // Post-processing that is not exactly enabled is ignored, missing file or not.
    for (const char* post : {R"({"enabled": false, "lut": "gone.cube"})", R"({"lut": "gone.cube"})",
                             R"({"enabled": 1, "lut": "gone.cube"})", R"("on")"}) {
        // None of these forms is the boolean true, so the missing gone.cube is never opened.
        dir.json(head + R"("luts": [{"name": "a.cube"}, {"name": "b.3dl", "rotation": 90}], "post_processing": )" +
                 post + "}");
        const import_result r = import(dir.folder());
        ASSERT_TRUE(r.theme) << post << ": " << r.english;
        EXPECT_FALSE(r.theme->get_post_processing_lut());
    }
}

TEST(ThemeFolderImport, WholeVersionNumbersWrittenWithAFractionPartAreAccepted)
{
    test::theme_folder dir;
    // 2.0 is a whole number, so it is taken as version 2; uid "7" is hex 7.
    dir.json(test::theme_json(R"("version": 2.0, "uid": "7")"));
    const import_result r = import(dir.folder());
    ASSERT_TRUE(r.theme) << r.english;
    EXPECT_EQ(r.theme->get_version(), 2u);
}

TEST(ThemeFolderImport, NamesThatLeaveTheFolderAreRefused)
{
    test::scoped_temp_folder outside;
    outside.write("secret.png", "private bytes");
    outside.write("secret.cube", test::shifted_cube(0.5f));
    test::theme_folder dir;
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink(outside / "secret.png", dir / "link.png");
    std::filesystem::create_symlink(outside / "secret.cube", dir / "link.cube");
    // Besides absolute and ".." names, symlinks to outside files or folders, device files, a
    // subfolder and an empty name must all fail as unreadable.
    std::filesystem::create_symlink(outside.path(), dir / "sub/out");
    std::filesystem::create_symlink("/dev/zero", dir / "zero.png");
    std::filesystem::create_symlink("/dev/null", dir / "null.cube");
    std::filesystem::create_symlink("wheel.png", dir / "inner.png");  // stays inside: fine
    const std::string f = dir.folder();
    const std::string escape = "../" + std::filesystem::path(outside.path()).filename().string() + "/secret";

    const auto with_background = [&](const std::string& name) {
        dir.json(R"({"name": "x", "version": 1, "wheel": {"background": ")" + name +
                 R"("}, "luts": [{"name": "a.cube"}, {"name": "b.3dl", "rotation": 90}]})");
        return import(f);
    };
    for (const std::string& name :
         {outside / "secret.png", escape + ".png", std::string("link.png"), std::string("sub/out/secret.png"),
          std::string("zero.png"), std::string("sub"), std::string("")}) {
        const import_result r = with_background(name);
        EXPECT_FALSE(r.theme) << name;
        // Absolute names are shown as given; any other name is shown joined to the folder.
        const std::string shown = name.starts_with("/") ? name : f + "/" + name;
        EXPECT_EQ(r.english, "Failed to open or read file '" + shown + "'.") << name;
    }
    // A symlink whose target stays inside the folder, and a ".." that leads back into it, are both
    // accepted.
    EXPECT_TRUE(with_background("inner.png").theme);
    EXPECT_TRUE(with_background("sub/../wheel.png").theme);

    const auto with_lut = [&](const std::string& name, bool post) {
        const std::string luts =
            post
                ? R"([{"name": "a.cube"}, {"name": "b.3dl", "rotation": 90}], "post_processing": {"enabled": true, "lut": ")" +
                      name + R"("})"
                : R"([{"name": "a.cube"}, {"name": ")" + name + R"(", "rotation": 90}])";
        dir.json(R"({"name": "x", "version": 1, "wheel": {"background": "wheel.png"}, "luts": )" + luts + "}");
        return import(f);
    };
    for (const std::string& name : {outside / "secret.cube", escape + ".cube", std::string("link.cube"),
                                    std::string("sub/out/secret.cube"), std::string("null.cube")})
        for (const bool post : {false, true}) {
            const import_result r = with_lut(name, post);
            EXPECT_FALSE(r.theme) << name;
            // LUT names appear in the message as written, not joined to the folder, for anchors
            // and post-processing alike.
            EXPECT_EQ(r.english, "Failed to load LUT from file or resource '" + name + "'.") << name;
        }
}

TEST(ThemeFolderImport, BackgroundOverTheCapIsRefused)
{
    test::theme_folder dir;
    // One byte over 64 MiB is refused, and so is an empty picture.
    std::filesystem::resize_file(dir / "wheel.png", 64ull * 1024 * 1024 + 1);
    dir.json(test::theme_json());
    EXPECT_EQ(import(dir.folder()).english, "Failed to open or read file '" + dir.folder() + "/wheel.png'.");
    dir.write("wheel.png", "");
    EXPECT_EQ(import(dir.folder()).english, "Failed to open or read file '" + dir.folder() + "/wheel.png'.");
}

TEST(ThemeFolderImport, LutReaderExceptionsPassThrough)
{
    test::theme_folder dir;
    // Edge 2 needs 8 entry lines. Too few make the reader throw std::logic_error, and a value that
    // is not a number makes it throw std::invalid_argument; the import does not catch either.
    dir.write("a.cube", "LUT_3D_SIZE 2\n0 0 0\n");
    dir.json(test::theme_json());
    std::string english, german;
    EXPECT_THROW(lumivex_vault::import_theme_from_folder(dir.folder(), english, german), std::logic_error);
    dir.write("a.cube", "LUT_3D_SIZE 2\n0 x 0\n");
    EXPECT_THROW(lumivex_vault::import_theme_from_folder(dir.folder(), english, german), std::invalid_argument);
}
