/*
 * Implements in-place editing on top of the label's text. A session starts in beginEditing,
 * reached through takeFocus or a click that asks the frame for the focus, and ends in endEditing
 * through commit or cancel; original_ keeps the pre-session text for cancel. caret_ and anchor_
 * are byte offsets into getText() that every key and mouse handler updates. eraseSelection and
 * insert rebuild the string and store it through CTextLabel::setText, which bypasses this class's
 * override so the caret is not sent to the end. scroll_ is set by keepCaretVisible and read by
 * textStart, which caretAt and draw use to place the text.
 */
#include "platform/vstgui/ctext_edit.h"

#include <cmath>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/font_faces.h"
#include "platform/vstgui/utf8_text.h"

namespace VSTGUI {

// The view asks for the focus so that keys can reach it once the frame has focused it; listener
// and tag go to the control base.
CTextEdit::CTextEdit(const CRect& size, IControlListener* listener, std::int32_t tag, const char* text,
                     CBitmap* background, std::int32_t style)
    : CTextLabel(size, text, background, style) {
    setListener(listener);
    setTag(tag);
    setWantsFocus(true);
}

// A copy is not being edited.
CTextEdit::CTextEdit(const CTextEdit& o) : CTextLabel(o), selectionColor_(o.selectionColor_) {}

void CTextEdit::setText(const std::string& text) {
    // During a session the text is first passed through validUTF8, since caret moves and
    // setSelection rely on UTF-8 lead bytes; outside one it is stored as given.
    CTextLabel::setText(editing_ ? validUTF8(text) : text);
    if (editing_) {
        // Both offsets go to the end with nothing selected; for "abc" that is offset 3.
        caret_ = anchor_ = getText().size();
        keepCaretVisible();
    }
}

void CTextEdit::setSelection(std::size_t anchor, std::size_t caret) {
    const std::string& t = getText();
    // Onto the start of the character that holds the offset.
    auto fit = [&](std::size_t p) {
        if (p >= t.size()) return t.size();
        while (p > 0 && (static_cast<unsigned char>(t[p]) & 0xC0) == 0x80) --p;
        return p;
    };
    anchor_ = fit(anchor);
    caret_ = fit(caret);
    // The scroll is updated before the redraw request so the new caret is drawn in view.
    keepCaretVisible();
    invalid();
}

void CTextEdit::setSelectionColor(const CColor& color) {
    selectionColor_ = color;
    drawStyleChanged();
}

void CTextEdit::beginEditing() {
    if (editing_) return;
    editing_ = true;
    // The raw text is saved, not its validated form, so cancel restores exactly what was there.
    original_ = getText();
    CTextLabel::setText(validUTF8(original_));
    // Anchor at 0 and caret at the end select everything, so the first typed character replaces
    // the whole text.
    anchor_ = 0;
    caret_ = getText().size();
    scroll_ = 0;
    beginEdit();
    // scroll_ was reset above; with the caret at the end, a text wider than the rect scrolls to
    // show its tail.
    keepCaretVisible();
    invalid();
}

void CTextEdit::commit() { endEditing(true); }

void CTextEdit::cancel() { endEditing(false); }

void CTextEdit::endEditing(bool keepText) {
    if (!editing_) return;
    SharedPointer<CTextEdit> keep(this);  // the listener may take the view out of the tree
    // editing_ is cleared before the listener is reached, so a re-entrant commit or cancel (for
    // example from a focus change) returns at the guard above.
    editing_ = false;
    selecting_ = false;
    scroll_ = 0;
    // The label's own setText stores the saved text unvalidated, exactly as it was before the
    // session.
    if (!keepText) CTextLabel::setText(original_);
    invalid();
    // valueChanged comes only on commit and before endEdit, so it falls inside the control's edit.
    if (keepText) valueChanged();
    endEdit();
}

void CTextEdit::releaseFocus() {
    // The focus is cleared only when this view holds it; any commit triggered by that returns at
    // once because the session has already ended.
    if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this) frame->setFocusView(nullptr);
}

void CTextEdit::takeFocus() { beginEditing(); }

void CTextEdit::looseFocus() { commit(); }

bool CTextEdit::removed(CView* parent) {
    // Leaving the tree ends the session as the loss of the focus would.
    if (editing_) commit();
    return CTextLabel::removed(parent);
}

void CTextEdit::eraseSelection() {
    // Nothing to remove when the offsets are equal.
    if (caret_ == anchor_) return;
    std::string t = getText();
    const std::size_t from = getSelectionStart(), to = getSelectionEnd();
    // Offset order does not matter: with caret 5 and anchor 2, bytes 2 to 4 go and both offsets
    // land on 2.
    t.erase(from, to - from);
    CTextLabel::setText(t);
    caret_ = anchor_ = from;
}

void CTextEdit::insert(const std::string& utf8) {
    eraseSelection();
    std::string t = getText();
    // A selection is removed first, so typing replaces it; inserting "é" (two bytes) at offset 3
    // leaves the caret at 5.
    t.insert(caret_, utf8);
    CTextLabel::setText(t);
    caret_ = anchor_ = caret_ + utf8.size();
}

std::int32_t CTextEdit::onKeyDown(VstKeyCode& code) {
    // Keys pass on when no session is running.
    if (!editing_) return -1;
    const bool shift = (code.modifier & MODIFIER_SHIFT) != 0;
    const std::string& t = getText();
    auto moveTo = [&](std::size_t pos) {
        caret_ = pos;
        // With Shift the anchor stays, so the move widens or narrows the selection.
        if (!shift) anchor_ = pos;
    };
    switch (code.virt) {
    // Virtual code 0 marks a character key; it is handled after the switch.
    case 0: break;
    case VKEY_RETURN:
    case VKEY_ENTER: {
        // The reference keeps the view alive while commit notifies the listener and the focus is
        // released, either of which may take it out of the tree.
        SharedPointer<CTextEdit> keep(this);
        commit();
        releaseFocus();
        return 1;
    }
    case VKEY_ESCAPE: {
        SharedPointer<CTextEdit> keep(this);
        cancel();
        releaseFocus();
        return 1;
    }
    case VKEY_BACK:
        if (caret_ != anchor_)
            eraseSelection();
        else if (caret_ > 0) {
            // With nothing selected the anchor moves back one character so eraseSelection removes
            // just that character.
            anchor_ = previousCodePoint(t, caret_);
            eraseSelection();
        }
        break;
    case VKEY_DELETE:
        if (caret_ != anchor_)
            eraseSelection();
        else if (caret_ < t.size()) {
            // Same as Backspace, but the character after the caret is selected and removed.
            anchor_ = nextCodePoint(t, caret_);
            eraseSelection();
        }
        break;
    case VKEY_LEFT:
        // Without Shift a selection collapses to its start first.
        if (!shift && caret_ != anchor_)
            moveTo(getSelectionStart());
        else
            moveTo(previousCodePoint(t, caret_));
        break;
    case VKEY_RIGHT:
        if (!shift && caret_ != anchor_)
            moveTo(getSelectionEnd());
        else
            moveTo(nextCodePoint(t, caret_));
        break;
    case VKEY_HOME: moveTo(0); break;
    case VKEY_END: moveTo(t.size()); break;
    // Space arrives as a virtual key, so it is inserted here rather than on the character path.
    case VKEY_SPACE: insert(" "); break;
    // Any other virtual key is left to other handlers.
    default: return -1;
    }
    if (code.virt == 0) {
        // Shortcuts with Control or Command belong to others; control characters type nothing.
        if (code.modifier & (MODIFIER_CONTROL | MODIFIER_COMMAND)) return -1;
        const auto c = static_cast<char32_t>(code.character);
        // Rejects C0 controls, DEL, values beyond U+10FFFF and the surrogate block; U+00E9 passes
        // and becomes two UTF-8 bytes.
        if (c < 0x20 || c == 0x7F || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
        std::string utf8;
        appendUTF8(utf8, c);
        insert(utf8);
    }
    // Every handled key ends here: the scroll follows the new caret and the view is redrawn.
    keepCaretVisible();
    invalid();
    return 1;
}

// Releases are taken during a session, matching the presses this view takes.
std::int32_t CTextEdit::onKeyUp(VstKeyCode&) { return editing_ ? 1 : -1; }

CMouseEventResult CTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    if (!editing_) {
        CFrame* frame = getFrame();
        if (!frame) return kMouseEventNotHandled;
        frame->setFocusView(this);
        // editing_ is checked again because only a focus change that reached takeFocus starts a
        // session; otherwise the click is not taken.
        if (!editing_) return kMouseEventNotHandled;
    }
    // A double click selects everything and asks for no moves or release, so no drag follows it.
    if (buttons.isDoubleClick()) {
        setSelection(0, getText().size());
        selecting_ = false;
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    const std::size_t pos = caretAt(where.x);
    // Shift-click keeps the current anchor and extends the selection to the clicked boundary.
    setSelection((buttons & kShift) ? anchor_ : pos, pos);
    selecting_ = true;
    // kMouseEventHandled makes the container send the following moves and the release here, which
    // drag the caret while selecting_ is set.
    return kMouseEventHandled;
}

CMouseEventResult CTextEdit::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    if (!selecting_ || !editing_) return kMouseEventNotHandled;
    // A move without the left button ends the drag.
    if (!buttons.isLeftButton()) {
        selecting_ = false;
        return kMouseEventNotHandled;
    }
    setSelection(anchor_, caretAt(where.x));
    return kMouseEventHandled;
}

CMouseEventResult CTextEdit::onMouseUp(CPoint&, const CButtonState&) {
    selecting_ = false;
    return kMouseEventHandled;
}

// The prefix up to the byte offset is measured in the label's font; substr clamps, so offsets past
// the end measure the whole text.
CCoord CTextEdit::widthTo(std::size_t pos) const { return measureStringWidth(*getFont(), getText().substr(0, pos)); }

CCoord CTextEdit::textStart() {
    const CRect area = getTextRect();
    const CCoord width = widthTo(getText().size());
    // Text wider than the rect is laid out from its left edge and shifted by scroll_, ignoring
    // alignment; otherwise alignment places it, so a 40-wide text centred in a 100-wide rect
    // starts at left + 30.
    if (width > area.getWidth()) return area.left - scroll_;
    switch (getHoriAlign()) {
    case kLeftText: return area.left;
    case kRightText: return area.right - width;
    default: return area.left + (area.getWidth() - width) / 2;
    }
}

// Compares the x of each character boundary, offset 0 through the text size, and keeps the
// nearest; on a tie the earlier boundary stays.
std::size_t CTextEdit::caretAt(CCoord x) {
    const std::string& t = getText();
    const CCoord start = textStart();
    std::size_t best = 0;
    CCoord bestDistance = std::fabs(x - start);
    for (std::size_t p = nextCodePoint(t, 0); p <= t.size(); p = nextCodePoint(t, p)) {
        const CCoord d = std::fabs(x - (start + widthTo(p)));
        if (d < bestDistance) best = p, bestDistance = d;
        // Stops once the end boundary has been checked.
        if (p == t.size()) break;
    }
    return best;
}

void CTextEdit::keepCaretVisible() {
    const CRect area = getTextRect();
    const CCoord width = widthTo(getText().size());
    // Scrolling is only used while the text is wider than the rect.
    if (width <= area.getWidth()) {
        scroll_ = 0;
        return;
    }
    const CCoord caretX = widthTo(caret_);
    // One point of room on the right for the caret itself.
    if (caretX - scroll_ > area.getWidth() - 1) scroll_ = caretX - area.getWidth() + 1;
    if (caretX - scroll_ < 0) scroll_ = caretX;
    // Clamped to 0 through width - rect width + 1, so the text's end plus the caret's point meets
    // the right edge; with text 150, rect 100 and the caret at 150, the test above gives 51, which
    // is also the upper limit.
    scroll_ = std::max(0.0, std::min(scroll_, width - area.getWidth() + 1));
}

void CTextEdit::draw(CDrawContext* context) {
    // Outside a session the label draws itself.
    if (!editing_) {
        CTextLabel::draw(context);
        return;
    }
    drawBack(context);
    const CRect area = getTextRect();
    const std::string& t = getText();
    const CCoord start = textStart();
    context->saveGlobalState();
    CRect clip;
    context->getClipRect(clip);
    // The clip is narrowed to the text rect so scrolled text and the selection do not spill past
    // it.
    clip.bound(area);
    context->setClipRect(clip);
    if (caret_ != anchor_) {
        context->setFillColor(selectionColor_);
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        context->drawRect(CRect(start + widthTo(getSelectionStart()), area.top + 1, start + widthTo(getSelectionEnd()),
                                area.bottom - 1),
                          kDrawFilled);
    }
    context->setFont(getFont());
    context->setFontColor(getFontColor());
    // The string is drawn left-aligned in a rect starting at textStart, so alignment and scroll
    // come only from textStart.
    context->drawString(t, CRect(start, area.top, start + widthTo(t.size()) + 1, area.bottom), kLeftText,
                        getAntialias());
    // The caret: a line as high as the font, in the text colour (grey when that is invisible).
    const CCoord x = std::floor(start + widthTo(caret_)) + 0.5;
    // The caret is 1.2 times the font size, never taller than the rect less 2 points, and centred
    // vertically.
    const CCoord h = std::min(area.getHeight() - 2, getFont()->getSize() * 1.2);
    const CCoord top = area.top + (area.getHeight() - h) / 2;
    context->setDrawMode(kAliasing | kNonIntegralMode);
    context->setLineWidth(1);
    context->setFrameColor(getFontColor().isInvisible() ? CColor(200, 200, 200, 255) : getFontColor());
    context->drawLine(CPoint(x, top), CPoint(x, top + h));
    context->restoreGlobalState();
    setDirty(false);
}

}  // namespace VSTGUI
