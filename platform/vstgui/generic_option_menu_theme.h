#pragma once
#include <cstdint>

#include "platform/vstgui/ccolor.h"
#include "platform/vstgui/cfont_desc.h"
#include "platform/vstgui/shared_pointer.h"

namespace VSTGUI {

// How the kit's own option menu looks: the list that pops up over the frame.
struct GenericOptionMenuTheme {
    SharedPointer<CFontDesc> font{kNormalFont};
    CColor backgroundColor{30, 30, 30, 245};
    CColor textColor{200, 200, 200, 235};
    CColor selectedTextColor{255, 255, 255, 255};
    CColor selectedBackgroundColor{0, 0, 0, 255};
    CColor disabledTextColor{150, 150, 150, 255};
    CColor titleTextColor{160, 160, 160, 255};
    CColor separatorColor{100, 100, 100, 255};
    // Space around the text of an entry: x on the left and right, y shared above and below.
    CPoint inset{6, 6};
    // The menu fades in over this time; 0 shows it at once.
    std::uint32_t menuAnimationTime{240};
};

}  // namespace VSTGUI
