#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/vstgui/cmenu_item.h"
#include "platform/vstgui/cscroll_view.h"
#include "platform/vstgui/cview_container.h"
#include "platform/vstgui/cvstgui_timer.h"
#include "platform/vstgui/generic_option_menu_theme.h"

namespace VSTGUI {

class CFrame;

// The list of an option menu, drawn by the kit. It opens as the frame's
// modal view and covers the whole frame; the list itself lies below the
// menu control, else above it, else wherever the frame holds the most of it,
// and scrolls when it is taller than that. A click on an entry, or Enter on
// the highlighted one, chooses it; a click beside the list or Escape closes
// it without a choice. The arrows, Home, End, Page Up and Page Down move the
// highlight over the entries that can be chosen. It holds the keyboard focus
// while open and gives it back when it closes.
class GenericOptionMenu : public CViewContainer {
public:
    // The chosen entry's index counting separators, or -1 when nothing was
    // chosen. It is called once, after the list has left the frame.
    using Callback = std::function<void(std::int32_t index)>;

    GenericOptionMenu(CFrame* frame, const GenericOptionMenuTheme& theme);
    ~GenericOptionMenu() override;

    // Opens with the entries next to `anchor` (frame coordinates), the entry
    // `highlight` (-1: none) highlighted and scrolled into view. False when
    // there are no entries or the frame shows a modal view already.
    bool popup(std::vector<SharedPointer<CMenuItem>> items, const CRect& anchor, std::int32_t highlight,
               Callback callback);
    // Closes with that result; nothing once closed.
    void close(std::int32_t result);
    bool isOpen() const { return open_; }

    std::int32_t getHighlight() const { return highlight_; }
    // An entry's rectangle in frame coordinates, as it is scrolled now.
    CRect getEntryRect(std::int32_t index) const;
    // The list's panel in frame coordinates.
    CRect getPanelRect() const { return panel_ ? panel_->getViewSize() : CRect(); }
    CScrollView* getScrollView() const { return panel_; }

    // A press on the menu control that went on as a drag: the pointer, in
    // frame coordinates, highlights the entry under it; the release chooses it.
    void trackMove(const CPoint& where);
    void trackRelease(const CPoint& where);

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    std::int32_t onKeyDown(VstKeyCode& code) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    bool removed(CView* parent) override;

private:
    class List;
    friend class List;

    void layoutEntries();
    void placePanel(const CRect& anchor);
    // The entry under a point of the list's parent, -1 for none.
    std::int32_t entryAt(const CPoint& where) const;
    // The entry under a frame point inside the visible list, -1 for none.
    std::int32_t entryAtFramePoint(const CPoint& where) const;
    CRect entryRectInContainer(std::int32_t index) const;
    void setHighlight(std::int32_t index, bool scrollToIt);
    void moveHighlight(int step, int times);
    void fade();
    void endAnimation();

    CFrame* owner_;
    GenericOptionMenuTheme theme_;
    std::vector<SharedPointer<CMenuItem>> items_;
    std::vector<CCoord> tops_;
    std::vector<CCoord> heights_;
    CCoord entryHeight_ = 0;
    CCoord listWidth_ = 0;
    CCoord listHeight_ = 0;
    CCoord checkWidth_ = 0;
    CScrollView* panel_ = nullptr;
    List* list_ = nullptr;
    std::int32_t highlight_ = -1;
    Callback callback_;
    SharedPointer<CView> focusBefore_;
    SharedPointer<CVSTGUITimer> animation_;
    std::chrono::steady_clock::time_point openedAt_;
    bool open_ = false;
};

}  // namespace VSTGUI
