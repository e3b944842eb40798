#pragma once
// The pictures the editor loads, with the pixel sizes its layout needs, and
// the build's copies of them (the files every plug-in embeds).
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace zt1::picture_testing {

struct expected_picture {
    const char* name;
    int width, height;  // pixels; width 0: as wide as the picture needs
};

// Scale 2 unless noted. Icon sheets: four cells of 22 x 22 pt (the LUT
// button's 46 x 22), as tall as the 22-pt buttons they sit on.
inline const expected_picture editor_pictures[] = {
    {"theme_not_available.png", 678, 678},  // the wheel and the theme menu's width, 339 pt
    {"theme_nicht_verfuegbar.png", 678, 678},
    {"preset_menu.png", 370, 44},  // 185 x 22 pt
    {"preset_menu_clicked.png", 370, 44},
    {"slider_handle.png", 40, 40},  // 20 pt: the row is 38 pt, handle + 18
    {"button.png", 23, 44},         // scale 1: two 23 x 22 faces
    {"button@2x.png", 46, 88},      // its twin for zoom 2
    {"button_lut.png", 46, 44},     // scale 1: two 46 x 22 faces
    {"button_lut@2x.png", 92, 88},
    {"icon_load.png", 88, 88},
    {"help.png", 88, 88},
    {"save.png", 88, 88},
    {"delete.png", 88, 88},
    {"delete_disabled.png", 88, 88},
    {"lut_export.png", 184, 88},
    {"close.png", 88, 88},
    {"reset.png", 88, 88},
    {"bypass.png", 88, 88},
    {"step_back.png", 44, 44},  // scale 1
    {"step_back@2x.png", 88, 88},
    {"step_forward.png", 44, 44},
    {"step_forward@2x.png", 88, 88},
    {"logo_small.png", 0, 40},    // 20 pt high
    {"panel_first.png", 16, 16},  // nine parts with 3-pt margins, scale 1
    {"panel_first@2x.png", 32, 32},
    {"panel_top.png", 16, 16},
    {"panel_top@2x.png", 32, 32},
    {"panel.png", 16, 16},
    {"panel@2x.png", 32, 32},
};

inline std::vector<std::uint8_t> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

inline std::string built_picture(const std::string& name) { return std::string(LUMIVEX_PICTURE_DIR) + "/" + name; }

}  // namespace zt1::picture_testing
