/*
 * Shows a menu drawn inside the frame rather than a native one. The GenericOptionMenu container
 * spans the frame and becomes its modal view; it holds a scrolling panel whose List child draws
 * and hit-tests the entries. popup must run layoutEntries before placePanel, because placement
 * uses the measured size. Together they fill tops_, heights_, listWidth_ and listHeight_, which
 * drawing and hit tests read. The highlight moves by mouse or keys. Closing or removal ends the
 * menu, returns the modal view and focus, and calls the callback once with the chosen index or -1.
 * An optional timer fades the menu in.
 */
#include "platform/vstgui/generic_option_menu.h"

#include <algorithm>
#include <cmath>

#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/font_faces.h"

namespace VSTGUI {

namespace {
constexpr CCoord kScrollbarWidth = 10;
// Milliseconds between two steps of the fade.
constexpr std::uint32_t kAnimationTick = 16;

// With no font, or a font size of zero or less, 12 points is used.
CCoord fontSize(const GenericOptionMenuTheme& theme) {
    return theme.font && theme.font->getSize() > 0 ? theme.font->getSize() : 12;
}
}  // namespace

// The entries, one under the other, inside the panel's scroll view.
class GenericOptionMenu::List : public CView {
public:
    List(GenericOptionMenu* menu, const CRect& size) : CView(size), menu_(menu) {}

    void draw(CDrawContext* context) override {
        const GenericOptionMenuTheme& theme = menu_->theme_;
        CRect clip;
        context->getClipRect(clip);
        context->setFont(theme.font ? theme.font.get() : kNormalFont);
        // Only rows that meet the clip rectangle are drawn, so a long scrolled menu repaints just
        // what shows.
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(menu_->items_.size()); ++i) {
            const CRect row = menu_->entryRectInContainer(i);
            if (!row.rectOverlap(clip)) continue;
            const CMenuItem& item = *menu_->items_[static_cast<std::size_t>(i)];
            if (item.isSeparator()) {
                // A one-point band on whole points stays crisp at every whole zoom.
                context->setDrawMode(kAliasing);
                context->setFillColor(theme.separatorColor);
                const CCoord y = std::floor(row.top + row.getHeight() / 2);
                context->drawRect(CRect(row.left + theme.inset.x, y, row.right - theme.inset.x, y + 1), kDrawFilled);
                continue;
            }
            const bool lit = i == menu_->highlight_;
            if (lit) {
                context->setDrawMode(kAliasing);
                context->setFillColor(theme.selectedBackgroundColor);
                context->drawRect(row, kDrawFilled);
            }
            // Colour precedence is disabled, then title, then highlighted, then normal, so a
            // highlighted title keeps the title colour.
            const CColor colour = !item.isEnabled() ? theme.disabledTextColor
                                  : item.isTitle()  ? theme.titleTextColor
                                  : lit             ? theme.selectedTextColor
                                                    : theme.textColor;
            // Text starts after the check column, which is zero wide when no entry is checked, so
            // all titles line up.
            const CCoord textLeft = row.left + theme.inset.x + menu_->checkWidth_;
            if (item.isChecked())
                drawCheck(context, CRect(row.left + theme.inset.x, row.top, textLeft, row.bottom), colour);
            context->setFontColor(colour);
            context->drawString(item.getTitle(), CRect(textLeft, row.top, row.right - theme.inset.x, row.bottom),
                                kLeftText);
        }
        setDirty(false);
    }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
        // Only the left button alone starts a choice. Other clicks, and clicks on separators,
        // titles, padding or disabled entries, are taken without asking for moves or the release.
        if (buttons.getButtonState() != kLButton) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        const std::int32_t entry = menu_->entryAt(where);
        if (entry < 0) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        menu_->setHighlight(entry, false);
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState&) override {
        // Moves outside the list's rectangle leave the highlight where it was.
        if (getViewSize().pointInside(where)) menu_->setHighlight(menu_->entryAt(where), false);
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState&) override {
        CPoint frame = where;
        // The release is tested in frame coordinates against the panel's visible area, so letting
        // go over a row scrolled out of view chooses nothing.
        localToFrame(frame);
        const std::int32_t entry = menu_->entryAtFramePoint(frame);
        if (entry >= 0) menu_->close(entry);
        return kMouseEventHandled;
    }

private:
    static void drawCheck(CDrawContext* context, const CRect& box, const CColor& colour) {
        // The tick spans 70% of the box's smaller side and is centred vertically; its three points
        // are fractions of that size.
        const CCoord s = std::min(box.getWidth(), box.getHeight()) * 0.7;
        const CPoint o(box.left, box.top + (box.getHeight() - s) / 2);
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        context->setFrameColor(colour);
        context->setLineWidth(1.5);
        CLineStyle round;
        round.lineCap = CLineStyle::kLineCapRound;
        round.lineJoin = CLineStyle::kLineJoinRound;
        context->setLineStyle(round);
        const CPoint a(o.x + s * 0.1, o.y + s * 0.55), b(o.x + s * 0.4, o.y + s * 0.85),
            c(o.x + s * 0.9, o.y + s * 0.2);
        context->drawLines({{a, b}, {b, c}});
        // Solid lines are restored for the drawing that follows.
        context->setLineStyle(kLineSolid);
    }

    GenericOptionMenu* menu_;
};

GenericOptionMenu::GenericOptionMenu(CFrame* frame, const GenericOptionMenuTheme& theme)
    : CViewContainer(frame ? frame->getViewSize() : CRect()), owner_(frame), theme_(theme) {
    // A theme without a font gets kNormalFont, so layout and drawing can always dereference
    // theme_.font.
    if (!theme_.font) theme_.font = kNormalFont;
}

GenericOptionMenu::~GenericOptionMenu() { endAnimation(); }

bool GenericOptionMenu::popup(std::vector<SharedPointer<CMenuItem>> items, const CRect& anchor, std::int32_t highlight,
                              Callback callback) {
    // The call is refused while the menu is open, without a frame, with nothing to show, or while
    // another modal view holds the frame.
    if (open_ || !owner_ || items.empty() || owner_->getModalView()) return false;
    items_ = std::move(items);
    // Null items are dropped; if none remain, there is nothing to show.
    items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
    if (items_.empty()) return false;
    layoutEntries();
    placePanel(anchor);
    callback_ = std::move(callback);
    focusBefore_ = owner_->getFocusView();
    // If the frame refuses the modal view, the callback and the saved focus are cleared so that
    // nothing fires later.
    if (!owner_->setModalView(this)) {
        callback_ = nullptr;
        focusBefore_ = nullptr;
        return false;
    }
    open_ = true;
    owner_->setFocusView(this);
    // The requested entry is highlighted and scrolled to only when it exists and is selectable;
    // otherwise nothing is highlighted.
    setHighlight(highlight >= 0 && highlight < static_cast<std::int32_t>(items_.size()) &&
                         items_[static_cast<std::size_t>(highlight)]->isSelectable()
                     ? highlight
                     : -1,
                 true);
    if (theme_.menuAnimationTime > 0) {
        // The menu starts fully transparent; fade then raises the alpha on each 16 ms tick until
        // menuAnimationTime has passed.
        setAlphaValue(0);
        openedAt_ = std::chrono::steady_clock::now();
        animation_ = makeOwned<CVSTGUITimer>([this](CVSTGUITimer*) { fade(); }, kAnimationTick, true);
    }
    return true;
}

void GenericOptionMenu::layoutEntries() {
    const CCoord size = fontSize(theme_);
    // With 12-point text and an inset.y of 4, entries are ceil(15 + 4) = 19 high and separators
    // ceil(4) + 1 = 5, with round(2) = 2 of padding at top and bottom. An entry, a separator and
    // an entry then get tops 2, 21 and 26, and a listHeight_ of 2 + 19 + 5 + 19 + 2 = 47.
    entryHeight_ = std::ceil(size * 1.25 + theme_.inset.y);
    const CCoord separatorHeight = std::ceil(theme_.inset.y) + 1;
    const CCoord pad = std::round(theme_.inset.y / 2);
    CCoord widest = 0;
    bool anyChecked = false;
    tops_.clear();
    heights_.clear();
    CCoord y = pad;
    for (const auto& item : items_) {
        const CCoord h = item->isSeparator() ? separatorHeight : entryHeight_;
        tops_.push_back(y);
        heights_.push_back(h);
        y += h;
        if (item->isSeparator()) continue;
        // Separators are skipped above, so they add height but never width or a check column.
        widest = std::max(widest, measureStringWidth(*theme_.font, item->getTitle()));
        anyChecked = anyChecked || item->isChecked();
    }
    // The check column is as wide as the font size, and it exists only when some entry is checked.
    checkWidth_ = anyChecked ? std::ceil(size) : 0;
    listWidth_ = std::ceil(2 * theme_.inset.x + checkWidth_ + widest);
    listHeight_ = y + pad;
}

void GenericOptionMenu::placePanel(const CRect& anchor) {
    const CRect area = getViewSize();
    // The list scrolls when it is taller than the frame, and the panel is then exactly as tall as
    // the frame.
    const bool scrolls = listHeight_ > area.getHeight();
    const CCoord height = std::min(listHeight_, area.getHeight());
    // The panel is at least as wide as the anchor, plus scrollbar room when it scrolls, but never
    // wider than the frame; that cap also keeps the clamp's bounds in order below.
    CCoord width = std::max(std::ceil(anchor.getWidth()), listWidth_ + (scrolls ? kScrollbarWidth : 0));
    width = std::min(width, area.getWidth());
    CCoord top;
    // The panel goes below the anchor when it fits there, else above it, else it is pinned to the
    // frame's bottom.
    if (anchor.bottom + height <= area.bottom)
        top = anchor.bottom;
    else if (anchor.top - height >= area.top)
        top = anchor.top - height;
    else
        top = area.bottom - height;  // covers the control rather than leave the frame
    const CCoord left = std::clamp(std::round(anchor.left), area.left, area.right - width);
    const CRect panel(left, std::round(top), left + width, std::round(top) + height);

    panel_ = new CScrollView(panel, CRect(0, 0, width - (scrolls ? kScrollbarWidth : 0), listHeight_),
                             CScrollView::kVerticalScrollbar | CScrollView::kAutoHideScrollbars, kScrollbarWidth);
    panel_->setBackgroundColor(theme_.backgroundColor);
    panel_->setFrameColor(theme_.separatorColor);
    if (CScrollbar* bar = panel_->getVerticalScrollbar()) {
        bar->setBackgroundColor(theme_.backgroundColor);
        bar->setFrameColor(theme_.backgroundColor);
        bar->setScrollerColor(theme_.separatorColor);
        // Three entries a step.
        const CCoord travel = listHeight_ - height;
        // The wheel step is a fraction of the scroll travel: 19-point entries over 200 points of
        // travel give 57 / 200 = 0.285, and a short travel caps the step at 1.
        if (travel > 0) bar->setWheelInc(static_cast<float>(std::min(1.0, 3 * entryHeight_ / travel)));
    }
    addView(panel_);
    // The list is sized to the visible client width, so rows end where the scrollbar begins when
    // it shows.
    listWidth_ = panel_->getVisibleClientRect().getWidth();
    list_ = new List(this, CRect(0, 0, listWidth_, listHeight_));
    panel_->addView(list_);
}

CRect GenericOptionMenu::entryRectInContainer(std::int32_t index) const {
    // An index out of range gives an empty rectangle, which getEntryRect passes on as empty.
    if (index < 0 || index >= static_cast<std::int32_t>(tops_.size())) return {};
    const auto i = static_cast<std::size_t>(index);
    CRect r(0, tops_[i], listWidth_, tops_[i] + heights_[i]);
    // Where the list lies now in its scrolled container.
    if (list_) r.offset(list_->getViewSize().left, list_->getViewSize().top);
    return r;
}

CRect GenericOptionMenu::getEntryRect(std::int32_t index) const {
    CRect r = entryRectInContainer(index);
    if (r.isEmpty() || !list_) return {};
    CPoint topLeft = r.getTopLeft();
    list_->localToFrame(topLeft);
    return r.moveTo(topLeft);
}

std::int32_t GenericOptionMenu::entryAt(const CPoint& where) const {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(items_.size()); ++i) {
        const CRect r = entryRectInContainer(i);
        // Only the vertical position counts. A row that is not selectable, or the padding above
        // the first row or below the last, gives -1.
        if (where.y >= r.top && where.y < r.bottom) return items_[static_cast<std::size_t>(i)]->isSelectable() ? i : -1;
    }
    return -1;
}

std::int32_t GenericOptionMenu::entryAtFramePoint(const CPoint& where) const {
    if (!panel_ || !list_) return -1;
    CRect visible = panel_->getVisibleClientRect();
    // The visible client rectangle is moved by the panel's origin, so points over the scrollbar or
    // outside the panel miss.
    visible.offset(panel_->getViewSize().getTopLeft());
    if (!visible.pointInside(where)) return -1;
    CPoint p = where;
    list_->frameToLocal(p);
    // Points outside the list's own rectangle give -1 before any row search.
    return list_->getViewSize().pointInside(p) ? entryAt(p) : -1;
}

void GenericOptionMenu::setHighlight(std::int32_t index, bool scrollToIt) {
    // The list is redrawn only when the highlight actually changes.
    if (index != highlight_) {
        highlight_ = index;
        if (list_) list_->invalid();
    }
    if (scrollToIt && index >= 0 && panel_) {
        CRect r = entryRectInContainer(index);
        // In the container's own coordinates, before scrolling; the first
        // and the last entry bring the list's end into view with them.
        r.offset(-panel_->getScrollOffset().x, -panel_->getScrollOffset().y);
        if (index == 0) r.top = 0;
        if (index + 1 == static_cast<std::int32_t>(items_.size())) r.bottom = listHeight_;
        panel_->makeRectVisible(r);
    }
}

void GenericOptionMenu::moveHighlight(int step, int times) {
    const auto count = static_cast<std::int32_t>(items_.size());
    std::int32_t at = highlight_;
    // With nothing highlighted, the walk starts just outside the list, so a step down reaches the
    // first selectable entry and a step up reaches the last.
    if (at < 0) at = step > 0 ? -1 : count;
    for (int n = 0; n < times; ++n) {
        std::int32_t i = at + step;
        while (i >= 0 && i < count && !items_[static_cast<std::size_t>(i)]->isSelectable()) i += step;
        // There is no wrapping: at either end the walk stops on the last selectable entry it
        // found, so a page step near the end lands on the last entry.
        if (i < 0 || i >= count) break;
        at = i;
    }
    // A list with no selectable entry in the walked direction leaves the highlight unchanged.
    if (at >= 0 && at < count) setHighlight(at, true);
}

// This takes a point in frame coordinates; moving off the entries keeps the current highlight.
void GenericOptionMenu::trackMove(const CPoint& where) {
    if (!open_) return;
    const std::int32_t entry = entryAtFramePoint(where);
    if (entry >= 0) setHighlight(entry, false);
}

void GenericOptionMenu::trackRelease(const CPoint& where) {
    if (!open_) return;
    // Releasing outside any selectable entry leaves the menu open.
    const std::int32_t entry = entryAtFramePoint(where);
    if (entry >= 0) close(entry);
}

CMouseEventResult GenericOptionMenu::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if (!open_) return kMouseEventNotHandled;
    // A click outside the panel cancels with -1.
    if (!panel_ || !panel_->getViewSize().pointInside(where)) {
        close(-1);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    const CMouseEventResult result = CViewContainer::onMouseDown(where, buttons);
    // Clicks inside the panel that no child takes are still consumed, so nothing beneath the menu
    // sees them.
    if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    return result;
}

std::int32_t GenericOptionMenu::onKeyDown(VstKeyCode& code) {
    if (!open_) return -1;
    // A page is the number of whole visible rows minus one, and at least one: 190 visible points
    // of 19-point rows give 10 - 1 = 9.
    const int page = std::max(1, static_cast<int>(panel_->getVisibleClientRect().getHeight() / entryHeight_) - 1);
    switch (code.virt) {
    case VKEY_UP: moveHighlight(-1, 1); return 1;
    case VKEY_DOWN: moveHighlight(1, 1); return 1;
    case VKEY_PAGEUP: moveHighlight(-1, page); return 1;
    case VKEY_PAGEDOWN: moveHighlight(1, page); return 1;
    case VKEY_HOME:
        // Resetting the highlight makes the single step start from outside the list, so it reaches
        // the first or the last selectable entry.
        highlight_ = -1;
        moveHighlight(1, 1);
        return 1;
    case VKEY_END:
        highlight_ = -1;
        moveHighlight(-1, 1);
        return 1;
    case VKEY_RETURN:
    case VKEY_ENTER:
        // Enter with nothing highlighted keeps the menu open.
        if (highlight_ >= 0) close(highlight_);
        return 1;
    case VKEY_ESCAPE: close(-1); return 1;
    // Any other key is reported as not handled.
    default: return -1;
    }
}

bool GenericOptionMenu::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                const CButtonState& buttons) {
    CViewContainer::onWheel(where, axis, distance, buttons);
    return true;  // nothing under the menu scrolls while it is open
}

void GenericOptionMenu::close(std::int32_t result) {
    if (!open_) return;
    open_ = false;
    // The local reference keeps the menu alive until this method ends, whatever the modal reset or
    // the callback do with other references.
    SharedPointer<GenericOptionMenu> keep = this;
    endAnimation();
    // The callback is moved out first, so it runs only once. Because open_ is already false, a
    // second close returns at once.
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    SharedPointer<CView> focus = std::move(focusBefore_);
    if (owner_->getModalView() == this) owner_->setModalView(nullptr);
    // Focus goes back only to a view that is still in this frame.
    if (focus && focus->getFrame() == owner_) owner_->setFocusView(focus);
    // The callback runs last, after the modal view and focus are restored, so it may open another
    // menu.
    if (callback) callback(result);
}

bool GenericOptionMenu::removed(CView* parent) {
    if (!CViewContainer::removed(parent)) return false;
    if (open_) {
        // Taken away from outside (the frame closed): nothing was chosen.
        open_ = false;
        endAnimation();
        focusBefore_ = nullptr;
        Callback callback = std::move(callback_);
        callback_ = nullptr;
        if (callback) callback(-1);
    }
    return true;
}

void GenericOptionMenu::fade() {
    using namespace std::chrono;
    const double elapsed = duration<double, std::milli>(steady_clock::now() - openedAt_).count();
    // t is the share of menuAnimationTime that has passed, from 0 at opening to 1 or more when
    // done; at t = 0.5 the alpha is 1 - 0.25 = 0.75.
    const double t = elapsed / theme_.menuAnimationTime;
    if (t >= 1) {
        setAlphaValue(1);
        endAnimation();
        return;
    }
    // Eases out: quick at first, gentle at the end.
    setAlphaValue(static_cast<float>(1 - (1 - t) * (1 - t)));
}

void GenericOptionMenu::endAnimation() {
    // Stopping the timer before dropping it keeps the repeating timer from firing again.
    if (animation_) animation_->stop();
    animation_ = nullptr;
}

}  // namespace VSTGUI
