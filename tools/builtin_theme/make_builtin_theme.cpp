// Writes the built-in theme file THEME_00000001.LVX: seven anchors and a
// colour-wheel background, the same bytes on every run.
//   lumivex_make_builtin_theme <output file>

#include <cstdio>
#include <exception>

#include "theme/lumivex_theme_file_serializer_v1.h"
#include "theme/lumivex_theme_v1.h"
#include "tools/builtin_theme/builtin_theme_looks.h"
#include "tools/builtin_theme/colour_wheel_png.h"

int main(int argc, char** argv)
{
    using namespace zt1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    try {
        lumivex_theme_v1 theme("Spectrum", 2, 1);
        theme.set_background_data(builtin_theme::colour_wheel_png(678));
        for (const builtin_theme::look& l : builtin_theme::looks)
            theme.add_anchor_lut(builtin_theme::make_look_table(l), l.angle);
        if (!lumivex_theme_file_serializer_v1::write_theme_to_file(theme, argv[1])) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
