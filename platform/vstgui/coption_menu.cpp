/*
 * Keeps the entries as shared items, with current_ as an index that counts separators. After each
 * edit, entriesChanged mirrors current_ into the inherited value and its maximum. popup opens a
 * GenericOptionMenu at the control's place in frame coordinates and holds it in popup_. Its
 * callback routes the choice to chosen, which clears popup_ and tells the listener. The mouse
 * handlers track the opening press, so a press dragged onto an entry picks it on release, while a
 * plain click leaves the list open. Edits of the entries and removal from the tree close the list
 * first.
 */
#include "platform/vstgui/coption_menu.h"

#include <cmath>

#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/generic_option_menu.h"

namespace VSTGUI {

namespace {
// A press on the menu chooses on its release only once it has moved this far (points).
constexpr CCoord kDragDistance = 3;
// Room for the arrow at the right of a menu without a background picture.
constexpr CCoord kArrowSpace = 20;
}  // namespace

COptionMenu::COptionMenu(const CRect& size, IControlListener* listener, std::int32_t tag, CBitmap* background,
                         CBitmap* bgWhenClick, std::int32_t style)
    : CParamDisplay(size, background, style), bgWhenClick_(bgWhenClick) {
    setTag(tag);
    setListener(listener);
    setHoriAlign(kLeftText);
    setTextInset(CPoint(6, 0));
    entriesChanged();
}

// Each item is copied rather than shared; popup_ and the press state are not copied, so the copy
// starts closed.
COptionMenu::COptionMenu(const COptionMenu& o)
    : CParamDisplay(o), current_(o.current_), lastResult_(o.lastResult_), bgWhenClick_(o.bgWhenClick_) {
    for (const auto& item : o.items_) items_.push_back(makeOwned<CMenuItem>(*item));
}

// The open list's callback captures this menu, so the list is closed before the menu goes.
COptionMenu::~COptionMenu() { closePopup(); }

CMenuItem* COptionMenu::addEntry(CMenuItem* item, std::int32_t index) {
    if (!item) return nullptr;
    // An open list shows the old entries, so it is closed before they change.
    closePopup();
    const auto count = getNbEntries();
    // With 3 entries, index -1 or 5 appends at 3, and index 1 inserts before the second entry.
    const std::int32_t at = index < 0 || index > count ? count : index;
    items_.insert(items_.begin() + at, owned(item));
    // current_ follows its entry: with current 2 and an insert at 1 it becomes 3. An insert at
    // current_ itself also shifts it.
    if (current_ >= at) ++current_;
    entriesChanged();
    return item;
}

CMenuItem* COptionMenu::addEntry(const std::string& title, std::int32_t index, std::int32_t itemFlags) {
    if (title == "-") return addSeparator(index);
    return addEntry(new CMenuItem(title, -1, itemFlags), index);
}

CMenuItem* COptionMenu::addSeparator(std::int32_t index) {
    return addEntry(new CMenuItem("", -1, CMenuItem::kSeparator), index);
}

bool COptionMenu::removeEntry(std::int32_t index) {
    if (index < 0 || index >= getNbEntries()) return false;
    closePopup();
    items_.erase(items_.begin() + index);
    // Removing the current entry leaves none current; later entries move down by one.
    if (current_ == index)
        current_ = -1;
    else if (current_ > index)
        --current_;
    entriesChanged();
    return true;
}

bool COptionMenu::removeAllEntry() {
    closePopup();
    items_.clear();
    current_ = -1;
    entriesChanged();
    return true;
}

CMenuItem* COptionMenu::getEntry(std::int32_t index) const {
    return index >= 0 && index < getNbEntries() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

std::int32_t COptionMenu::realIndex(std::int32_t withoutSeparators) const {
    // Maps an index that skips separators to one that counts them. With entries A, -, B, index 1
    // gives 2; a negative index or one past the last non-separator gives -1.
    if (withoutSeparators < 0) return -1;
    for (std::int32_t i = 0, n = 0; i < getNbEntries(); ++i) {
        if (items_[static_cast<std::size_t>(i)]->isSeparator()) continue;
        if (n++ == withoutSeparators) return i;
    }
    return -1;
}

std::int32_t COptionMenu::getCurrentIndex(bool countSeparator) const {
    if (current_ < 0 || countSeparator) return current_;
    // Subtracts one for each separator before the current entry, the inverse of realIndex.
    std::int32_t index = current_;
    for (std::int32_t i = 0; i < current_; ++i)
        if (items_[static_cast<std::size_t>(i)]->isSeparator()) --index;
    return index;
}

bool COptionMenu::setCurrent(std::int32_t index, bool countSeparator) {
    const std::int32_t at = countSeparator ? index : realIndex(index);
    CMenuItem* item = getEntry(at);
    if (!item || item->isSeparator()) return false;
    current_ = at;
    // The base class's setValue is called directly, so this class's rounding and checks are not
    // run again.
    CParamDisplay::setValue(static_cast<float>(at));
    invalid();
    return true;
}

void COptionMenu::setValue(float value) {
    // Rounded to the nearest index, so 1.6 names entry 2. A value that names a separator or no
    // entry leaves current_ as it is; the stored value is then the current index, or the raw value
    // when none is current.
    const auto index = static_cast<std::int32_t>(std::lround(value));
    if (CMenuItem* item = getEntry(index); item && !item->isSeparator()) current_ = index;
    CParamDisplay::setValue(current_ >= 0 ? static_cast<float>(current_) : value);
}

void COptionMenu::entriesChanged() {
    // The maximum is the last index, or 0 for zero or one entries; the value is reset to current_,
    // or 0 when none is current.
    setMax(getNbEntries() > 1 ? static_cast<float>(getNbEntries() - 1) : 0.f);
    CParamDisplay::setValue(current_ >= 0 ? static_cast<float>(current_) : 0.f);
    invalid();
}

void COptionMenu::setBackgroundSelected(CBitmap* bitmap) {
    bgWhenClick_ = bitmap;
    invalid();
}

bool COptionMenu::popup() {
    CFrame* frame = getFrame();
    // Only one list opens at a time, and none over a modal view the frame already shows.
    if (!frame || !isAttached() || items_.empty() || popup_ || frame->getModalView()) return false;
    CPoint topLeft = getViewSize().getTopLeft();
    localToFrame(topLeft);
    // The anchor is the view's rectangle moved into frame coordinates, the space the generic menu
    // is placed in.
    CRect anchor = getViewSize();
    anchor.moveTo(topLeft);
    auto menu = makeOwned<GenericOptionMenu>(frame, frame->getPlatformFrame()->getGenericOptionMenuTheme());
    // Held before the list opens and cleared again if opening fails.
    popup_ = menu;
    if (!menu->popup(items_, anchor, current_, [this](std::int32_t index) { chosen(index); })) {
        popup_ = nullptr;
        return false;
    }
    invalid();
    return true;
}

void COptionMenu::closePopup() {
    tracking_ = false;
    // A local reference keeps the list alive for the whole close call, whatever happens to popup_
    // meanwhile.
    if (SharedPointer<GenericOptionMenu> open = popup_) open->close(-1);
    popup_ = nullptr;
}

void COptionMenu::chosen(std::int32_t index) {
    // The list has ended once it reports, so the open state is cleared first. An index with no
    // selectable entry, such as -1, ends here without telling the listener.
    popup_ = nullptr;
    tracking_ = false;
    invalid();
    CMenuItem* item = getEntry(index);
    if (!item || !item->isSelectable()) return;
    // The listener may take the menu out of the tree.
    SharedPointer<COptionMenu> keep = this;
    // lastResult_ and the current entry are set before valueChanged, so the listener reads the new
    // choice.
    lastResult_ = index;
    beginEdit();
    setCurrent(index);
    valueChanged();
    endEdit();
}

void COptionMenu::draw(CDrawContext* context) {
    // The selected background is drawn only while the list is open.
    drawBack(context, popup_ && bgWhenClick_ ? bgWhenClick_.get() : nullptr);
    // Without a picture of its own the menu shows that it opens.
    const bool arrow = !getBackground();
    CRect text = getTextRect();
    // The text stops before the arrow space, less the right inset already taken. With inset 6 the
    // text loses a further 14 points, leaving a 20-point gap.
    if (arrow) text.right -= kArrowSpace - getTextInset().x;
    if (!(getStyle() & kNoTextStyle))
        if (CMenuItem* item = getCurrent()) drawPlatformText(context, item->getTitle(), text);
    if (arrow && !getFontColor().isInvisible()) {
        const CRect& r = getViewSize();
        // Two lines form a downward chevron 7 points wide and 3.5 high, centred in the 20-point
        // space at the right.
        const CPoint c(r.right - kArrowSpace / 2, r.top + r.getHeight() / 2);
        context->saveGlobalState();
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        context->setFrameColor(getFontColor());
        context->setLineWidth(1.5);
        CLineStyle round;
        round.lineCap = CLineStyle::kLineCapRound;
        round.lineJoin = CLineStyle::kLineJoinRound;
        context->setLineStyle(round);
        const CPoint a(c.x - 3.5, c.y - 1.75), b(c.x, c.y + 1.75), d(c.x + 3.5, c.y - 1.75);
        context->drawLines({{a, b}, {b, d}});
        context->restoreGlobalState();
    }
    setDirty(false);
}

CMouseEventResult COptionMenu::onMouseDown(CPoint& where, const CButtonState& buttons) {
    // Only a plain left press opens the list. When it cannot open, no move or up events are
    // wanted.
    if (buttons.getButtonState() != kLButton) return kMouseEventNotHandled;
    if (!popup()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    // The press is kept in frame coordinates, the same space the list is tracked in.
    pressAt_ = where;
    localToFrame(pressAt_);
    pressMoved_ = false;
    tracking_ = true;
    return kMouseEventHandled;
}

CMouseEventResult COptionMenu::onMouseMoved(CPoint& where, const CButtonState&) {
    if (!tracking_) return kMouseEventNotHandled;
    CPoint p = where;
    localToFrame(p);
    // Once the pointer has been 3 points from the press, it counts as moved for the rest of the
    // press. A move of (2, 2) is about 2.8 and does not count; (3, 0) does.
    if (std::hypot(p.x - pressAt_.x, p.y - pressAt_.y) >= kDragDistance) pressMoved_ = true;
    if (pressMoved_ && popup_) popup_->trackMove(p);
    return kMouseEventHandled;
}

CMouseEventResult COptionMenu::onMouseUp(CPoint& where, const CButtonState&) {
    if (!tracking_) return kMouseEventNotHandled;
    tracking_ = false;
    // A click leaves the list open; a press dragged onto an entry chooses it.
    if (SharedPointer<GenericOptionMenu> open = popup_; open && pressMoved_) {
        CPoint p = where;
        localToFrame(p);
        open->trackRelease(p);
    }
    return kMouseEventHandled;
}

CMouseEventResult COptionMenu::onMouseCancel() {
    // A cancelled press only stops tracking; the list stays open.
    tracking_ = false;
    return kMouseEventHandled;
}

bool COptionMenu::removed(CView* parent) {
    // The list is closed before the base class handles the removal, so no list stays open for a
    // menu out of the tree.
    closePopup();
    return CParamDisplay::removed(parent);
}

}  // namespace VSTGUI
