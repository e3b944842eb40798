#pragma once
#include <cstddef>
#include <string>

#include "platform/vstgui/ctext_label.h"

namespace VSTGUI {

// A text label that the user edits in place. A click (or the frame's focus)
// starts editing: typing inserts at the caret, Backspace and Delete remove,
// Left, Right, Home and End move the caret (with Shift they select), a
// double click selects everything. The whole session is one edit of the
// control (isEditing, the listener's begin and end); Enter or the loss of
// the focus commits with one valueChanged inside it, Escape puts the text
// back as it was without one. Text is UTF-8; the caret moves by whole
// characters.
class CTextEdit : public CTextLabel {
public:
    CTextEdit(const CRect& size, IControlListener* listener, std::int32_t tag, const char* text = nullptr,
              CBitmap* background = nullptr, std::int32_t style = 0);
    CTextEdit(const CTextEdit& other);

    // While editing the caret goes to the end of the new text.
    void setText(const std::string& text) override;
    using CTextLabel::setText;

    // Caret and selection as byte offsets into the text; equal when nothing
    // is selected.
    std::size_t getCaret() const { return caret_; }
    std::size_t getSelectionStart() const { return std::min(caret_, anchor_); }
    std::size_t getSelectionEnd() const { return std::max(caret_, anchor_); }
    void setSelection(std::size_t anchor, std::size_t caret);
    void setSelectionColor(const CColor& color);
    CColor getSelectionColor() const { return selectionColor_; }

    // Editing starts with the focus (everything selected) and commits when it goes.
    void takeFocus() override;
    void looseFocus() override;

    std::int32_t onKeyDown(VstKeyCode& code) override;
    std::int32_t onKeyUp(VstKeyCode& code) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    bool removed(CView* parent) override;

    void draw(CDrawContext* context) override;
    CView* newCopy() const override { return new CTextEdit(*this); }

private:
    void beginEditing();
    void commit();
    void cancel();
    void endEditing(bool keepText);
    void releaseFocus();
    void insert(const std::string& utf8);
    void eraseSelection();
    // Left end of the text's first character in view coordinates while editing.
    CCoord textStart();
    CCoord widthTo(std::size_t pos) const;
    std::size_t caretAt(CCoord x);
    void keepCaretVisible();

    bool editing_ = false;
    bool selecting_ = false;
    std::string original_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    CCoord scroll_ = 0;
    CColor selectionColor_{60, 90, 130, 255};
};

}  // namespace VSTGUI
