#pragma once
#include <cstdint>

#include "platform/vstgui/cview.h"
#include "platform/vstgui/icontrol_listener.h"

namespace VSTGUI {

// A view with a value in [min, max] that the user changes. Every user change
// lies between beginEdit and endEdit and calls valueChanged, which tells the
// listener; setValue from code tells nobody.
class CControl : public CView {
public:
    CControl(const CRect& size, IControlListener* listener = nullptr, std::int32_t tag = -1,
             CBitmap* background = nullptr);
    CControl(const CControl& other);

    // Modifier that, with the left button, resets a control to its default value.
    static std::int32_t kDefaultValueModifier;

    virtual void setValue(float value);
    float getValue() const { return value_; }
    virtual void setValueNormalized(float value);
    virtual float getValueNormalized() const;
    virtual void setMin(float v) { min_ = v; }
    float getMin() const { return min_; }
    virtual void setMax(float v) { max_ = v; }
    float getMax() const { return max_; }
    float getRange() const { return max_ - min_; }
    virtual void setDefaultValue(float v) { default_ = v; }
    float getDefaultValue() const { return default_; }
    float getOldValue() const { return oldValue_; }
    void setWheelInc(float v) { wheelInc_ = v; }
    float getWheelInc() const { return wheelInc_; }
    // Brings the value into [min, max]; true when it had to move.
    virtual bool bounceValue();

    virtual void setTag(std::int32_t tag);
    std::int32_t getTag() const { return tag_; }
    virtual void setListener(IControlListener* listener) { listener_ = listener; }
    IControlListener* getListener() const { return listener_; }

    // Edits nest; the listener hears the outermost begin and end only.
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return editCount_ > 0; }
    std::int32_t getEditing() const { return editCount_; }
    // Tells the listener that the user changed the value.
    virtual void valueChanged();
    // A left click with kDefaultValueModifier sets the default value as one
    // edit; true when it did.
    virtual bool checkDefaultValue(CButtonState buttons);

    // Dirty while the value differs from the one last drawn.
    bool isDirty() const override;
    void setDirty(bool dirty = true) override;

private:
    IControlListener* listener_;
    std::int32_t tag_;
    float value_ = 0;
    float oldValue_ = 0;
    float min_ = 0;
    float max_ = 1;
    float default_ = 0.5f;
    float wheelInc_ = 0.1f;
    std::int32_t editCount_ = 0;
};

}  // namespace VSTGUI
