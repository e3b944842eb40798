#pragma once
#include <cstdint>

#include "platform/vstgui/cbutton_state.h"

namespace VSTGUI {

class CControl;

// Told by a control about the user's changes. Values set from code are not
// reported.
class IControlListener {
public:
    virtual ~IControlListener() = default;
    virtual void valueChanged(CControl* control) = 0;
    // Non-zero when the listener used the modifier click.
    virtual std::int32_t controlModifierClicked(CControl*, CButtonState) { return 0; }
    virtual void controlBeginEdit(CControl*) {}
    virtual void controlEndEdit(CControl*) {}
    virtual void controlTagWillChange(CControl*) {}
    virtual void controlTagDidChange(CControl*) {}
};

}  // namespace VSTGUI
