#pragma once
// The editor's picture buttons: a background of two stacked faces and an
// icon sheet of four cells.

#include <cstdint>

#include "platform/vstgui/ctext_button.h"

namespace zt1 {

// Background: normal face above, pressed face below, each half the
// picture's height; the lower half shows while the button is held down.
// Icon (setIcon): 2 x 2 cells, upper row off, lower row on, left column
// normal, right column hovered; the cell is centred in the button on whole
// points. "On" is a value above 0.5.
class CZTButton : public VSTGUI::CTextButton {
public:
    // backgroundName: a PNG resource loaded at scale 1 (with its "@2x"
    // representation), or null for none.
    CZTButton(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, std::int32_t tag, std::int32_t style,
              const char* backgroundName);
    CZTButton(const CZTButton& other) = default;

    bool getPressed() const { return pressed; }
    bool getHover() const { return hover; }
    bool getOn() const { return on; }

    VSTGUI::CView* newCopy() const override { return new CZTButton(*this); }
    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseCancel() override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    void setValue(float value) override;

private:
    bool pressed = false;
    bool hover = false;
    bool on = false;
};

}  // namespace zt1
