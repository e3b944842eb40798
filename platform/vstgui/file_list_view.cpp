/*
 * Shows one folder's entries as fixed-height rows and keeps the selection as one flag per entry,
 * plus a current row for the keys and an anchor for Shift ranges. Mouse and key handlers build a
 * new flag vector and pass it to setSelection. setSelection stores it and, only when something
 * changed, redraws and calls the callbacks. setEntries resets all of this state, so callers set
 * entries before selecting in them.
 */
#include "platform/vstgui/file_list_view.h"

#include <algorithm>
#include <cmath>

#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/dialog_glyphs.h"
#include "platform/vstgui/dialog_style.h"

namespace VSTGUI {

namespace {

// Only A to Z are folded, so the letter jump ignores case for plain ASCII and compares any other
// byte exactly.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

FileListView::FileListView(const CRect& size) : CView(size) { setWantsFocus(true); }

// Every flag is cleared and current and anchor go to -1. The change callback fires even if nothing
// was selected before, so listeners always see the new list.
void FileListView::setEntries(std::vector<FolderEntry> entries) {
    entries_ = std::move(entries);
    selected_.assign(entries_.size(), false);
    current_ = anchor_ = -1;
    invalid();
    if (onSelectionChanged) onSelectionChanged();
}

void FileListView::setPlaceholder(std::string text) {
    placeholder_ = std::move(text);
    invalid();
}

std::vector<int> FileListView::getSelection() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < selected_.size(); ++i)
        if (selected_[i]) out.push_back(static_cast<int>(i));
    return out;
}

// Rows stack from the view's top: index 2 with the 22-pixel height spans top+44 to top+66.
CRect FileListView::rowRect(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return CRect();
    const CRect& v = getViewSize();
    return CRect(v.left, v.top + index * kRowHeight, v.right, v.top + (index + 1) * kRowHeight);
}

// Example: a point 50 pixels below the top gives floor(50/22) = 2. Points above the view or below
// the last row give -1.
int FileListView::rowAt(const CPoint& where) const {
    const CCoord y = where.y - getViewSize().top;
    if (y < 0) return -1;
    const int row = static_cast<int>(std::floor(y / kRowHeight));
    return row < static_cast<int>(entries_.size()) ? row : -1;
}

// An index out of range clears the whole selection. The anchor follows, so a later Shift range
// starts from here.
void FileListView::select(int index) {
    std::vector<bool> selected(entries_.size(), false);
    if (index >= 0 && index < static_cast<int>(entries_.size()))
        selected[index] = true;
    else
        index = -1;
    anchor_ = index;
    setSelection(std::move(selected), index, true);
}

// The comparison is made before the new state is stored, so a repeated selection neither redraws
// nor calls back. show is true only on keyboard paths, so a click never scrolls the list.
void FileListView::setSelection(std::vector<bool> selected, int current, bool show) {
    const bool changed = selected != selected_ || current != current_;
    selected_ = std::move(selected);
    current_ = current;
    if (!changed) return;
    invalid();
    if (show && current_ >= 0 && onShowRect) onShowRect(rowRect(current_));
    if (onSelectionChanged) onSelectionChanged();
}

// The index is clamped, so Up on row 0 or PageDown past the end stays in range. Without Shift,
// multiple selection or an anchor, this is a plain select. Otherwise rows from anchor to index are
// selected and the anchor stays put: anchor 2 and index 5 select rows 2 to 5.
void FileListView::moveTo(int index, bool extend) {
    if (entries_.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(entries_.size()) - 1);
    if (!(extend && multiple_ && anchor_ >= 0)) {
        select(index);
        return;
    }
    std::vector<bool> selected(entries_.size(), false);
    for (int i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i) selected[i] = true;
    setSelection(std::move(selected), index, true);
}

void FileListView::draw(CDrawContext* context) {
    const CRect& v = getViewSize();
    context->setFillColor(DialogStyle::kWell);
    context->drawRect(v, kDrawFilled);
    CRect clip;
    context->getClipRect(clip);
    context->setFont(DialogStyle::textFont());
    if (entries_.empty()) {
        context->setFontColor(DialogStyle::kDimText);
        // The placeholder is centred in the space of the first three rows, not the whole view.
        context->drawString(placeholder_, CRect(v.left, v.top, v.right, v.top + 3 * kRowHeight), kCenterText);
    }
    const bool focused = getFrame() && getFrame()->getFocusView() == this;
    // Only rows that meet the clip are drawn: a clip from 50 to 120 below the top gives rows 2 to
    // 5, and last is capped at the final entry.
    const int first = std::max(0, static_cast<int>((clip.top - v.top) / kRowHeight));
    const int last =
        std::min(static_cast<int>(entries_.size()) - 1, static_cast<int>((clip.bottom - v.top) / kRowHeight));
    for (int i = first; i <= last; ++i) {
        const CRect row = rowRect(i);
        const bool on = selected_[i];
        if (on) {
            context->setFillColor(DialogStyle::kSelection);
            context->drawRect(row, kDrawFilled);
            // The 3-pixel stripe shows the accent only while the list has focus; takeFocus and
            // looseFocus redraw the list so it updates.
            context->setFillColor(focused ? DialogStyle::kAccent : DialogStyle::kDimText);
            context->drawRect(CRect(row.left, row.top, row.left + 3, row.bottom), kDrawFilled);
        }
        const CRect icon(row.left + 10, row.top + 3, row.left + 26, row.top + 19);
        const CColor iconColor = on ? DialogStyle::kStrongText : DialogStyle::kDimText;
        if (entries_[i].isFolder)
            DialogGlyphs::folder(context, icon, iconColor);
        else
            DialogGlyphs::file(context, icon, iconColor);
        context->setFontColor(on ? DialogStyle::kStrongText : DialogStyle::kText);
        // Each name is clipped to its own text box, bounded by the redraw clip, so a long name
        // stops 8 pixels short of the right edge. The state is restored afterwards, so the next
        // row starts with the full clip.
        context->saveGlobalState();
        CRect text(row.left + 34, row.top, row.right - 8, row.bottom);
        CRect textClip = text;
        textClip.bound(clip);
        context->setClipRect(textClip);
        context->drawString(entries_[i].name, text, kLeftText);
        context->restoreGlobalState();
    }
    setDirty(false);
}

// The list takes focus on any left click, so keys and the accent stripe follow the mouse.
CMouseEventResult FileListView::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    if (CFrame* frame = getFrame(); frame && frame->getFocusView() != this) frame->setFocusView(this);
    const int row = rowAt(where);
    if (row < 0) {
        // A click below the rows clears the selection, except in multiple mode with Control or
        // Shift held, where the selection is kept.
        if (!multiple_ || !(buttons & (kControl | kShift))) select(-1);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    if (multiple_ && (buttons & kShift) && anchor_ >= 0) {
        moveTo(row, true);
    } else if (multiple_ && (buttons & kControl)) {
        // Control toggles one row and moves the anchor there, leaving the other rows as they were.
        std::vector<bool> selected = selected_;
        selected[row] = !selected[row];
        anchor_ = row;
        setSelection(std::move(selected), row, false);
    } else {
        std::vector<bool> selected(entries_.size(), false);
        selected[row] = true;
        anchor_ = row;
        setSelection(std::move(selected), row, false);
        // Activation happens only in the plain-click branch, after the row is selected, so a
        // double click with modifiers never activates.
        if (buttons.isDoubleClick() && onActivate) onActivate(row);
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

// With no current row, Up starts from the last entry and every other movement key from the first.
// Movement keys return 1 even on an empty list.
std::int32_t FileListView::onKeyDown(VstKeyCode& code) {
    const bool shift = (code.modifier & MODIFIER_SHIFT) != 0;
    const int count = static_cast<int>(entries_.size());
    switch (code.virt) {
    case VKEY_UP: moveTo(current_ < 0 ? count - 1 : current_ - 1, shift); return 1;
    case VKEY_DOWN: moveTo(current_ < 0 ? 0 : current_ + 1, shift); return 1;
    case VKEY_HOME: moveTo(0, shift); return 1;
    case VKEY_END: moveTo(count - 1, shift); return 1;
    case VKEY_PAGEUP: moveTo(current_ < 0 ? 0 : current_ - pageRows_, shift); return 1;
    case VKEY_PAGEDOWN: moveTo(current_ < 0 ? 0 : current_ + pageRows_, shift); return 1;
    case VKEY_RETURN:
    case VKEY_ENTER:
        // Returning -1 when nothing selected can be activated lets the key go on to other
        // handlers.
        if (current_ < 0 || !selected_[current_] || !onActivate) return -1;
        onActivate(current_);
        return 1;
    default: break;
    }
    // Only printable ASCII without Control reaches the letter search.
    if (code.virt != 0 || code.character <= ' ' || code.character >= 0x7F || (code.modifier & MODIFIER_CONTROL) ||
        count == 0)
        return -1;
    // The next entry after the current one that begins with the letter.
    const char wanted = lowerAscii(static_cast<char>(code.character));
    for (int step = 1; step <= count; ++step) {
        // Search wraps around and starts after the current row: with current 4 and 6 entries it
        // tries 5, 0, 1, 2, 3, 4. With no current row it starts at 0. A letter with no match still
        // counts as handled.
        const int i = (std::max(current_, -1) + step) % count;
        if (!entries_[i].name.empty() && lowerAscii(entries_[i].name[0]) == wanted) {
            select(i);
            return 1;
        }
    }
    return 1;
}

}  // namespace VSTGUI
