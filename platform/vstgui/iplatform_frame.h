#pragma once
#include "platform/vstgui/generic_option_menu_theme.h"

namespace VSTGUI {

// The frame's side towards the platform, with or without a native window.
class IPlatformFrame {
public:
    virtual ~IPlatformFrame() = default;
    // The kit has no native option menus: every option menu of the frame pops
    // up as the kit's generic one. This sets its theme: a copy of `theme`
    // with use true (null: the default theme), the default theme with false.
    virtual void setupGenericOptionMenu(bool use, GenericOptionMenuTheme* theme = nullptr) = 0;
    virtual const GenericOptionMenuTheme& getGenericOptionMenuTheme() const = 0;
};

}  // namespace VSTGUI
