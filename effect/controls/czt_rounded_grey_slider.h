#pragma once
// One slider row of the editor's side panel: a label with the value and the
// maximum above a rounded grey track, a tick at the default value and the
// handle picture riding on the track.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/vstgui/cfont_desc.h"
#include "platform/vstgui/cslider.h"

namespace zt1 {

// The track runs from 14 points below the view's top to 4 points above its
// bottom; the text line fills the top 10 points. A right click resets to the
// default value as one edit; so does the kit's default-value modifier with
// the left button. In touch mode: the handle must be grabbed to drag it.
class CZTRoundedGreySlider : public VSTGUI::CHorizontalSlider {
public:
    CZTRoundedGreySlider(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, std::int32_t tag,
                         std::int32_t handleMinPos, std::int32_t handleMaxPos, std::string label,
                         VSTGUI::CBitmap* handle, const VSTGUI::CPoint& offset, std::int32_t style);
    CZTRoundedGreySlider(const CZTRoundedGreySlider& other) = default;

    void setDrawDefaultMarker(bool draw) { drawDefaultMarker = draw; }
    bool getDrawDefaultMarker() const { return drawDefaultMarker; }
    void setRightClickReset(bool reset) { rightClickReset = reset; }
    bool getRightClickReset() const { return rightClickReset; }
    void setWheelEnabled(bool enabled) { wheelEnabled = enabled; }
    bool getWheelEnabled() const { return wheelEnabled; }
    void setLabel(std::string text) { label = std::move(text); }
    const std::string& getLabel() const { return label; }
    // Shown after the numbers.
    void setUnit(std::string text) { unit = std::move(text); }
    const std::string& getUnit() const { return unit; }
    // k maps the normalised value n logarithmically: log(k n + 1) / log(k + 1).
    void setLogFactor(std::optional<float> k) { logFactor = k; }
    std::optional<float> getLogFactor() const { return logFactor; }

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
                 const VSTGUI::CButtonState& buttons) override;
    void setValueNormalized(float value) override;
    float getValueNormalized() const override;
    VSTGUI::CView* newCopy() const override { return new CZTRoundedGreySlider(*this); }

private:
    // The normalised position of a value in [min, max], through the log factor.
    float normalize(float value) const;

    bool drawDefaultMarker = true;
    bool rightClickReset = true;
    bool wheelEnabled = true;
    std::string label;
    std::string unit;
    std::optional<float> logFactor;
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> font;
};

}  // namespace zt1
