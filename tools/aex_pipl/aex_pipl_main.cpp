// Build step: writes the PiPL resource of Lumivex.aex.
//   lumivex_aex_pipl <output file> <major> <minor> <bugfix> <build>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/aex_pipl/lumivex_pipl.h"

// Exits with 2 for a wrong argument count or a bad version number, 1 when the file cannot be
// written, and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: lumivex_aex_pipl <output> <major> <minor> <bugfix> <build>\n");
        return 2;
    }
    int v[4];
    // argv[2] to argv[5] are major, minor, bugfix and build, in that order.
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        const long n = std::strtol(argv[i + 2], &end, 10);
        // Rejects empty text, trailing characters such as "12a", and values outside 0 to 65535.
        if (!*argv[i + 2] || *end || n < 0 || n > 0xFFFF) {
            std::fprintf(stderr, "lumivex_aex_pipl: bad version number '%s'\n", argv[i + 2]);
            return 2;
        }
        v[i] = int(n);
    }
    const auto bytes = zt1::make_aex_pipl(zt1::lumivex_pipl_description(v[0], v[1], v[2], v[3]));
    // trunc so no bytes of a longer earlier file remain.
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Checked after the write, so a file that failed to open is caught here too.
    if (!out) {
        std::fprintf(stderr, "lumivex_aex_pipl: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
