// plugdrop: installs or uninstalls the After Effects / Premiere Pro plug-in.
#include <iostream>
#include <locale>
#include <stdexcept>

#include "installer/plugdrop.h"

namespace {

// The arguments are taken as UTF-8, so the console is written in UTF-8 too,
// whatever the caller's locale; folder names need not be ASCII.
std::locale console_locale()
{
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        try {
            return std::locale(name);
        } catch (const std::runtime_error&) {}
    }
    return std::locale::classic();
}

}  // namespace

int main(int argc, char** argv)
{
    // Unsynchronised streams convert with their own imbued locale.
    std::ios_base::sync_with_stdio(false);
    std::locale locale = console_locale();
    std::wcout.imbue(locale);
    std::wcerr.imbue(locale);
    // Usage errors keep their place among the normal lines.
    std::wcerr.tie(&std::wcout);
    std::wcerr.setf(std::ios_base::unitbuf);
    return zt1::plugdrop::run_plugdrop(argc, argv, std::wcout, std::wcerr);
}
