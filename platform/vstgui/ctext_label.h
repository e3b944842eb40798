#pragma once
#include <string>

#include "platform/vstgui/cparam_display.h"

namespace VSTGUI {

// A display that shows a text of its own (UTF-8) in place of its value.
class CTextLabel : public CParamDisplay {
public:
    explicit CTextLabel(const CRect& size, const char* text = nullptr, CBitmap* background = nullptr,
                        std::int32_t style = 0);
    CTextLabel(const CTextLabel& other) = default;

    virtual void setText(const std::string& text);
    void setText(const char* text) { setText(std::string(text ? text : "")); }
    const std::string& getText() const { return text_; }

    void draw(CDrawContext* context) override;
    CView* newCopy() const override { return new CTextLabel(*this); }

private:
    std::string text_;
};

}  // namespace VSTGUI
