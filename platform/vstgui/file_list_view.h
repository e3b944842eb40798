#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/vstgui/cview.h"
#include "platform/vstgui/folder_listing.h"

namespace VSTGUI {

// The entries of one folder, one row each, as the file selector shows them
// (inside a scroll view: the view is as tall as its rows). A click selects
// a row, a double click or Enter activates it; arrows, Home, End and the
// page keys move the selection and a typed letter jumps to the next entry
// that begins with it. With multiple selection, Control toggles a row and
// Shift selects a range.
class FileListView : public CView {
public:
    static constexpr CCoord kRowHeight = 22;

    explicit FileListView(const CRect& size);

    void setEntries(std::vector<FolderEntry> entries);
    const std::vector<FolderEntry>& getEntries() const { return entries_; }
    // Shown when there are no entries.
    void setPlaceholder(std::string text);
    const std::string& getPlaceholder() const { return placeholder_; }
    void setMultipleSelection(bool multiple) { multiple_ = multiple; }

    // The current row (where the keys move from), -1 for none.
    int getSelected() const { return current_; }
    // Every selected row, in row order.
    std::vector<int> getSelection() const;
    // Selects only this row (-1: none) and asks for it to be shown.
    void select(int index);
    // A row in the view's own coordinates (those of its parent), or an
    // empty rectangle for none.
    CRect rowRect(int index) const;
    int rowAt(const CPoint& where) const;
    // Rows the page keys move by.
    void setPageRows(int rows) { pageRows_ = rows > 1 ? rows : 1; }

    // A row was double-clicked or Enter pressed on it.
    std::function<void(int index)> onActivate;
    std::function<void()> onSelectionChanged;
    // The selection moved by key to this rectangle: scroll it into sight.
    std::function<void(const CRect& rect)> onShowRect;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    std::int32_t onKeyDown(VstKeyCode& code) override;
    void takeFocus() override { invalid(); }
    void looseFocus() override { invalid(); }

private:
    void setSelection(std::vector<bool> selected, int current, bool show);
    void moveTo(int index, bool extend);

    std::vector<FolderEntry> entries_;
    std::vector<bool> selected_;
    int current_ = -1;
    int anchor_ = -1;
    bool multiple_ = false;
    int pageRows_ = 10;
    std::string placeholder_;
};

}  // namespace VSTGUI
