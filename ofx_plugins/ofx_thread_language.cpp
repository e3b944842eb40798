#include "ofx_plugins/ofx_thread_language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace zt1 {

int ofx_thread_primary_language()
{
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        name = std::getenv(variable);
        if (name != nullptr && *name != '\0') break;
    }
    if (name != nullptr && std::strncmp(name, "de", 2) == 0 && (name[2] == '\0' || name[2] == '_' || name[2] == '.'))
        return primary_language_german;
    if (name != nullptr && std::strncmp(name, "en", 2) == 0) return primary_language_english;
    if (name == nullptr || *name == '\0' || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
        std::strncmp(name, "C.", 2) == 0)
        return primary_language_english;
    return 0;
}

}  // namespace zt1
