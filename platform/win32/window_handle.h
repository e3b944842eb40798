#pragma once
// The opaque native window handle, as the Windows API spells it.
struct HWND__;
using HWND = HWND__*;
