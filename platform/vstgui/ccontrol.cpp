/*
 * Implements a control's clamped value, its listener notices and its nested edits. A user change
 * runs beginEdit, setValue, valueChanged and endEdit, as checkDefaultValue shows, and the listener
 * hears only the outermost begin and end. Dirty state compares the value with oldValue_, which
 * setDirty(false) records.
 */
#include "platform/vstgui/ccontrol.h"

namespace VSTGUI {

// Every control shares this one value, so changing it changes the reset gesture everywhere.
std::int32_t CControl::kDefaultValueModifier = kControl;

CControl::CControl(const CRect& size, IControlListener* listener, std::int32_t tag, CBitmap* background)
    : CView(size), listener_(listener), tag_(tag) {
    if (background) setBackground(background);
    setWantsFocus(true);
}

// A copy starts without an edit in progress.
CControl::CControl(const CControl& o)
    : CView(o)
    , listener_(o.listener_)
    , tag_(o.tag_)
    , value_(o.value_)
    , oldValue_(o.oldValue_)
    , min_(o.min_)
    , max_(o.max_)
    , default_(o.default_)
    , wheelInc_(o.wheelInc_) {}

void CControl::setValue(float value) {
    if (value < min_) value = min_;
    if (value > max_) value = max_;
    value_ = value;
}

void CControl::setValueNormalized(float value) {
    if (value < 0) value = 0;
    if (value > 1) value = 1;
    // With min 20 and max 100, an input of 0.25 gives 20 + 80 * 0.25 = 40.
    setValue(min_ + getRange() * value);
}

float CControl::getValueNormalized() const {
    const float range = getRange();
    // A zero range gives 0 instead of dividing by zero.
    return range == 0 ? 0.f : (value_ - min_) / range;
}

// setMin and setMax do not clamp, so the value can lie outside a newly set range until this runs.
bool CControl::bounceValue() {
    if (value_ > max_) {
        value_ = max_;
        return true;
    }
    if (value_ < min_) {
        value_ = min_;
        return true;
    }
    return false;
}

void CControl::setTag(std::int32_t tag) {
    if (listener_) listener_->controlTagWillChange(this);
    tag_ = tag;
    if (listener_) listener_->controlTagDidChange(this);
}

void CControl::beginEdit() {
    if (++editCount_ == 1 && listener_) listener_->controlBeginEdit(this);
}

void CControl::endEdit() {
    // An unpaired end must not drive the count negative.
    if (editCount_ <= 0) return;
    if (--editCount_ == 0 && listener_) listener_->controlEndEdit(this);
}

void CControl::valueChanged() {
    if (listener_) listener_->valueChanged(this);
}

bool CControl::checkDefaultValue(CButtonState buttons) {
    // The modifiers must match exactly: with Control as the modifier, Control+Shift with the left
    // button returns false.
    if (!buttons.isLeftButton() || buttons.getModifierState() != kDefaultValueModifier) return false;
    beginEdit();
    setValue(getDefaultValue());
    valueChanged();
    endEdit();
    return true;
}

bool CControl::isDirty() const { return CView::isDirty() || value_ != oldValue_; }

void CControl::setDirty(bool dirty) {
    CView::setDirty(dirty);
    if (!dirty) oldValue_ = value_;
}

}  // namespace VSTGUI
