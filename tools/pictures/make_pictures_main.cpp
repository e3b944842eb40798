// Draws the editor's pictures into a folder, the same bytes on every run.
//   lumivex_make_pictures <folder> <file name>...
//     writes every picture; the names must be exactly those of the pictures
//     drawn, so the build's list and the generator cannot drift apart
//   lumivex_make_pictures --contact-sheet <file>
//     writes a contact sheet of all of them, to judge their look

#include <cstdio>
#include <exception>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "pictures/contact_sheet.h"
#include "pictures/editor_pictures.h"

namespace {

void write_file(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

int usage(const char* self)
{
    std::fprintf(stderr, "usage: %s <folder> <file name>...\n       %s --contact-sheet <file>\n", self, self);
    return 2;
}

}  // namespace

// Fontconfig leaves a few blocks of its parsed configuration unreachable (the
// library's leak, not ours); sanitizer builds run this tool at build time.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

int main(int argc, char** argv)
{
    using namespace zt1::pictures;
    if (argc < 3) return usage(argv[0]);
    try {
        const std::vector<picture> pictures = editor_pictures();
        const std::string first = argv[1];
        if (first == "--contact-sheet") {
            if (argc != 3) return usage(argv[0]);
            write_file(argv[2], contact_sheet_png(pictures));
            return 0;
        }
        std::set<std::string> drawn, listed(argv + 2, argv + argc);
        for (const picture& p : pictures) drawn.insert(p.name);
        if (drawn != listed) {
            for (const std::string& name : listed)
                if (!drawn.count(name)) std::fprintf(stderr, "%s: no picture %s\n", argv[0], name.c_str());
            for (const std::string& name : drawn)
                if (!listed.count(name))
                    std::fprintf(stderr, "%s: %s is drawn but not listed\n", argv[0], name.c_str());
            return 1;
        }
        for (const picture& p : pictures) write_file(first + "/" + p.name, p.png);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
