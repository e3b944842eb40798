#pragma once
#include <cstdint>

namespace zt1 {

// The interface language of a Windows locale id: German (primary language 7)
// gives 1, every other locale 0 (English).
std::int32_t language_of_locale(std::uint32_t lcid);

// The language of the calling thread's locale, as every host object reports it.
std::int32_t thread_language();

}  // namespace zt1
