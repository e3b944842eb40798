#pragma once
// Theme folders for the import tests: a background picture, LUT files and a
// theme.json written into a temporary folder, and a store folder under a
// temporary APPDATA.

#include <cstdlib>
#include <string>

#include "tests/support/scoped_temp_folder.h"

namespace zt1::test {

// ".cube" of edge 2 that moves every colour by `shift` on red.
inline std::string shifted_cube(float shift)
{
    std::string text = "# test table\nLUT_3D_SIZE 2\n";
    for (int b = 0; b < 2; ++b)
        for (int g = 0; g < 2; ++g)
            for (int r = 0; r < 2; ++r)
                text += std::to_string(r * (1.0f - shift) + shift) + " " + std::to_string(g) + " " + std::to_string(b) +
                        "\n";
    return text;
}

inline const std::string png_bytes = std::string("\x89PNG\r\n\x1a\n", 8) + "not really a picture";

// A folder with wheel.png, a.cube, b.3dl and c.cube; theme.json as given.
class theme_folder : public scoped_temp_folder {
public:
    theme_folder()
    {
        write("wheel.png", png_bytes);
        write("a.cube", shifted_cube(0.1f));
        write("c.cube", shifted_cube(0.3f));
        std::string dl = "0 1023\n";
        for (int i = 0; i < 8; ++i)
            dl += (i & 4 ? "1023 " : "0 ") + std::string(i & 2 ? "1023 " : "0 ") + (i & 1 ? "1023" : "0") + "\n";
        write("b.3dl", dl);
    }
    std::string folder() const { return path(); }
    void json(const std::string& text) const { write("theme.json", text); }
};

// A usable theme.json with the given members spliced into its root.
inline std::string theme_json(const std::string& extra = R"("uid": "1a2b", "version": 2)")
{
    return R"({"name": "Warm", )" + extra +
           R"(, "wheel": {"background": "wheel.png"},
               "luts": [{"name": "a.cube", "rotation": 0}, {"name": "b.3dl", "rotation": 120.5}]})";
}

// APPDATA pointing into a temporary folder for the life of the object.
class appdata_folder : public scoped_temp_folder {
public:
    appdata_folder() { setenv("APPDATA", path().c_str(), 1); }
    ~appdata_folder() { unsetenv("APPDATA"); }
    std::string store() const { return path() + "/Zentaro/Lumivex"; }
};

}  // namespace zt1::test
