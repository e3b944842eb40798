// Writes the Photoshop filter's PiPL and AETE resource data:
//   lumivex_ps_resource_gen <pipl file> <aete file>
#include <cstdio>
#include <fstream>
#include <vector>

#include "tools/ps_resources/aete_resource.h"
#include "tools/ps_resources/pipl_resource.h"

namespace {

// Any existing file is truncated. The stream's state after the write reflects both a failure to
// open and a failure to write, so either one returns false.
bool write_file(const char* path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit codes: 2 for wrong usage, 1 when a file cannot be written, 0 on success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumivex_ps_resource_gen <pipl file> <aete file>\n");
        return 2;
    }
    // Because || short-circuits, the AETE file is attempted only after the PiPL file has been
    // written.
    if (!write_file(argv[1], zt1::make_pipl_resource()) || !write_file(argv[2], zt1::make_aete_resource())) {
        std::fprintf(stderr, "lumivex_ps_resource_gen: cannot write the resource files\n");
        return 1;
    }
    return 0;
}
