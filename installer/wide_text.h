#pragma once
// UTF-16 text (the Windows API's wide strings) for the wide standard
// streams, whose characters are UTF-32 on Linux.
#include <string>
#include <string_view>

namespace zt1::plugdrop {

// Surrogate pairs become one character; a lone surrogate becomes U+FFFD.
std::wstring to_stream_text(std::u16string_view text);

}  // namespace zt1::plugdrop
