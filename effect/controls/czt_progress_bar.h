#pragma once
// The theme download's progress: a bar filled from the left.

#include "platform/vstgui/ccolor.h"
#include "platform/vstgui/cview.h"

namespace zt1 {

class CZTProgressBar : public VSTGUI::CView {
public:
    explicit CZTProgressBar(const VSTGUI::CRect& size);

    // 0 is empty, 1 full; the caller redraws.
    void setValue(float value) { value_ = value; }
    float getValue() const { return value_; }
    void setBarColor(const VSTGUI::CColor& color) { barColor_ = color; }
    VSTGUI::CColor getBarColor() const { return barColor_; }

    void draw(VSTGUI::CDrawContext* context) override;

private:
    float value_ = 0;
    VSTGUI::CColor barColor_{26, 186, 0, 255};
};

}  // namespace zt1
