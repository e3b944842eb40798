/*
 * Gives the calling thread's kernel id and its locale as a Windows LCID. GetThreadLocale takes a
 * test program's override first. Otherwise it takes the first non-empty value of LC_ALL,
 * LC_MESSAGES and LANG and passes it to lcid_from_locale_name. That function splits the name into
 * language and region and looks both up in the two tables below. A language missing from the
 * table, or no variable at all, ends as US English.
 */
#include "platform/win32/threads.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/test_switch_seams.h"

namespace {

struct language_entry {
    const char* code;
    WORD primary;
};

// ISO 639-1 codes and their Windows primary language ids.
constexpr language_entry languages[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07}, {"el", 0x08},
    {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10},
    {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"nb", 0x14}, {"no", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18},
    {"ru", 0x19}, {"hr", 0x1A}, {"sk", 0x1B}, {"sv", 0x1D}, {"tr", 0x1F}, {"uk", 0x22}};

// One sublanguage for a primary language id and a two-letter region; any pair not listed keeps
// sublanguage 1.
struct region_entry {
    WORD primary;
    const char* region;
    WORD sub;
};

// Sublanguages that differ from the default (1) for the languages the
// plug-ins care about.
constexpr region_entry regions[] = {{0x07, "CH", 2}, {0x07, "AT", 3}, {0x07, "LU", 4}, {0x07, "LI", 5},
                                    {0x09, "GB", 2}, {0x09, "AU", 3}, {0x09, "CA", 4}, {0x09, "NZ", 5},
                                    {0x09, "IE", 6}, {0x0C, "BE", 2}, {0x0C, "CA", 3}, {0x0C, "CH", 4},
                                    {0x0A, "MX", 2}, {0x16, "PT", 2}, {0x10, "CH", 2}, {0x13, "BE", 2}};

constexpr LCID english_us = 0x0409;

}  // namespace

DWORD GetCurrentThreadId() {
    // Linux thread ids are positive and below 2^22 by default (at most 2^30).
    return static_cast<DWORD>(::syscall(SYS_gettid));
}

LCID GetThreadLocale() {
    if (LCID locale = 0; zt1::win32::detail::thread_locale_override(locale)) return locale;
    // A set, non-empty variable ends the search even when its value is unknown: LC_ALL=C gives
    // 0x0409 without LANG being read.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return zt1::win32::lcid_from_locale_name(value);
    }
    return english_us;
}

namespace zt1::win32 {

LCID lcid_from_locale_name(const char* name) {
    if (name == nullptr) return english_us;
    std::string text(name);
    // The language is everything before the first '_', '.' or '@': "de_AT.UTF-8" gives "de", while
    // "C" stays "C" and matches no entry.
    const std::string language = text.substr(0, text.find_first_of("_.@"));
    std::string region;
    // The region is the two characters after the first '_': "de_AT.UTF-8" gives "AT", and "pt_BR"
    // gives "BR", which is not listed and keeps sublanguage 1.
    if (auto at = text.find('_'); at != std::string::npos) region = text.substr(at + 1, 2);
    for (const auto& entry : languages) {
        if (language == entry.code) {
            WORD sub = 1;
            for (const auto& r : regions) {
                if (r.primary == entry.primary && region == r.region) sub = r.sub;
            }
            // Sublanguage from bit 10 up, primary id below it: de_AT is (3 << 10) | 0x07 = 0x0C07,
            // and pt_BR is 0x0416.
            return static_cast<LCID>((sub << 10) | entry.primary);
        }
    }
    return english_us;
}

}  // namespace zt1::win32
