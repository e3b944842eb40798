#pragma once
#include "platform/win32/win_types.h"

namespace VSTGUI {

// The module whose window classes and picture resources the kit uses; the
// plug-in sets it before any frame opens.
extern HINSTANCE hInstance;

}  // namespace VSTGUI
