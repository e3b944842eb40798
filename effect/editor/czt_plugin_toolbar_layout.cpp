// Where the toolbar's children go: each panel in its own coordinates, every
// child at its own size and centred vertically; a missing child takes no room.
#include "effect/editor/czt_plugin_toolbar.h"

#include "effect/controls/ccached_nine_part_tiled_bitmap.h"
#include "effect/controls/czt_button.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/ctext_edit.h"

namespace zt1 {

using namespace VSTGUI;

namespace {

constexpr CCoord edge_margin = 20;
constexpr CCoord spacing = 4;
// The menu's arrow, the one part of it that the name field leaves to the mouse.
constexpr CCoord menu_arrow_width = 17;

// Runs the left and right cursors over one panel of width x height.
class panel_row {
public:
    panel_row(CCoord width, CCoord height) : height_(height), left_(edge_margin), right_(width - edge_margin) {}

    // The child's rectangle with its left edge at the left cursor.
    CRect at_left(const CView& child) const
    {
        const CCoord top = centred_top(child);
        return CRect(left_, top, left_ + child.getWidth(), top + child.getHeight());
    }
    // The child's rectangle with its right edge at the right cursor.
    CRect at_right(const CView& child) const
    {
        const CCoord top = centred_top(child);
        return CRect(right_ - child.getWidth(), top, right_, top + child.getHeight());
    }
    void move_left_past(const CRect& placed) { left_ = placed.right + spacing; }
    void move_right_past(const CRect& placed) { right_ = placed.left - spacing; }

private:
    CCoord centred_top(const CView& child) const { return height_ / 2 - child.getHeight() / 2; }

    CCoord height_;
    CCoord left_;
    CCoord right_;
};

void place_button(CView* button, const CRect& rect)
{
    button->setViewSize(rect, true);
    button->setMouseableArea(rect);
}

// The panel's size, its cached background rendered for it.
CPoint prepare_panel(CViewContainer* panel, CFrame* frame)
{
    const CPoint size = panel->getViewSize().getSize();
    if (auto* background = dynamic_cast<CCachedNinePartTiledBitmap*>(panel->getBackground()))
        background->prepare(frame, size.x, size.y);
    return size;
}

}  // namespace

void CZTPluginToolbar::layoutViews()
{
    if (topPanel_) {
        const CPoint size = prepare_panel(topPanel_, frame_);
        panel_row row(size.x, size.y);
        if (logoView_) logoView_->setViewSize(row.at_left(*logoView_), true);
        if (helpButton_) {
            const CRect placed = row.at_right(*helpButton_);
            place_button(helpButton_, placed);
            row.move_right_past(placed);
        }
    }

    if (bottomPanel_) {
        const CPoint size = prepare_panel(bottomPanel_, frame_);
        panel_row row(size.x, size.y);
        if (presetMenu_ && nameField_) {
            const CRect menu = row.at_left(*presetMenu_);
            presetMenu_->setViewSize(menu, true);
            presetMenu_->setMouseableArea(CRect(menu.right - menu_arrow_width, menu.top, menu.right, menu.bottom));
            nameField_->setViewSize(CRect(menu.left + 2, menu.top + 2, menu.right - 20, menu.bottom - 2), true);
            row.move_left_past(menu);
        }
        for (CZTButton* button : {saveButton_.get(), deleteButton_.get()}) {
            if (!button) continue;
            const CRect placed = row.at_left(*button);
            place_button(button, placed);
            row.move_left_past(placed);
        }
        if (exportButton_) place_button(exportButton_, row.at_left(*exportButton_));

        for (CZTButton* button : {bypassButton_.get(), resetButton_.get(), resetAndCloseButton_.get(),
                                  redoButton_.get(), undoButton_.get()}) {
            if (!button) continue;
            const CRect placed = row.at_right(*button);
            place_button(button, placed);
            row.move_right_past(placed);
        }
    }
}

}  // namespace zt1
