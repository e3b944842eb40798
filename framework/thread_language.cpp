/*
 * Maps a Windows locale id to the interface language by its primary language, and applies that to
 * the calling thread's locale.
 */
#include "framework/thread_language.h"

#include "framework/localize.h"
#include "platform/win32/threads.h"
#include "platform/win32/win_types.h"

namespace zt1 {

std::int32_t language_of_locale(std::uint32_t lcid)
{
    return PRIMARYLANGID(LANGIDFROMLCID(lcid)) == 7 ? language_german : language_english;
}

std::int32_t thread_language() { return language_of_locale(GetThreadLocale()); }

}  // namespace zt1
