#pragma once
// The calling thread in a German locale (decimal comma) until end() or the
// object goes, made with localedef in a temporary folder since few systems
// carry it. made() is false where localedef cannot make it (the test then
// skips); active() says the thread uses it. LOCPATH is put back as it was.
#include <locale.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/scoped_temp_folder.h"

namespace zt1::test {

class comma_locale {
public:
    comma_locale()
    {
        const std::string command = "localedef -i de_DE -f UTF-8 " + (folder / "de_DE.UTF-8") + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        made_ = true;
        if (const char* old = std::getenv("LOCPATH")) previous_locpath = old;
        changed_locpath = true;
        ::setenv("LOCPATH", folder.path().c_str(), 1);
        {
#if defined(__SANITIZE_ADDRESS__)
            // glibc keeps its copy of the LOCPATH list for the life of the process.
            __lsan::ScopedDisabler kept_by_glibc;
#endif
            german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
        }
        if (german) uselocale(german);
    }
    ~comma_locale() { end(); }
    comma_locale(const comma_locale&) = delete;
    comma_locale& operator=(const comma_locale&) = delete;

    bool made() const { return made_; }
    bool active() const { return german != nullptr; }

    // Back to the process's locale.
    void end()
    {
        if (german) {
            uselocale(LC_GLOBAL_LOCALE);
            freelocale(german);
            german = nullptr;
        }
        if (!changed_locpath) return;
        if (previous_locpath) {
            ::setenv("LOCPATH", previous_locpath->c_str(), 1);
        } else {
            ::unsetenv("LOCPATH");
        }
        changed_locpath = false;
    }

private:
    scoped_temp_folder folder;
    bool made_ = false;
    locale_t german = nullptr;
    std::optional<std::string> previous_locpath;
    bool changed_locpath = false;
};

}  // namespace zt1::test
