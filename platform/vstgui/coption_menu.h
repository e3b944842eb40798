#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vstgui/cmenu_item.h"
#include "platform/vstgui/cparam_display.h"

namespace VSTGUI {

class GenericOptionMenu;

// A control that shows its current entry and, on a left click, pops up the
// list of its entries as the kit's generic option menu (in the frame's
// theme, see IPlatformFrame). Choosing an entry makes it current and tells
// the listener once: beginEdit, valueChanged, endEdit; closing the list
// without a choice tells nobody. The value is the current entry's index
// counting separators. Indices count separators unless a call says otherwise.
class COptionMenu : public CParamDisplay {
public:
    COptionMenu(const CRect& size, IControlListener* listener, std::int32_t tag, CBitmap* background = nullptr,
                CBitmap* bgWhenClick = nullptr, std::int32_t style = 0);
    // Copies the entries; the copy is closed.
    COptionMenu(const COptionMenu& other);
    ~COptionMenu() override;

    // Takes over the caller's reference of the item; index -1 (or past the
    // end) appends. Returns the item, null for none.
    virtual CMenuItem* addEntry(CMenuItem* item, std::int32_t index = -1);
    // A title of "-" adds a separator.
    virtual CMenuItem* addEntry(const std::string& title, std::int32_t index = -1,
                                std::int32_t itemFlags = CMenuItem::kNoFlags);
    virtual CMenuItem* addSeparator(std::int32_t index = -1);
    virtual bool removeEntry(std::int32_t index);
    virtual bool removeAllEntry();
    std::int32_t getNbEntries() const { return static_cast<std::int32_t>(items_.size()); }
    CMenuItem* getEntry(std::int32_t index) const;
    // Null while no entry is current.
    CMenuItem* getCurrent() const { return getEntry(current_); }
    // -1 while no entry is current.
    std::int32_t getCurrentIndex(bool countSeparator = false) const;
    // False for an index out of range or a separator.
    virtual bool setCurrent(std::int32_t index, bool countSeparator = true);
    // The index (counting separators) that the user chose last, -1 before.
    std::int32_t getLastResult() const { return lastResult_; }

    // Drawn instead of the background while the list is open.
    void setBackgroundSelected(CBitmap* bitmap);
    CBitmap* getBackgroundSelected() const { return bgWhenClick_; }

    // Opens the list; the choice arrives later, through the listener. False
    // when the menu is not in a frame, has no entries or the frame shows a
    // modal view already.
    virtual bool popup();
    bool isPopupOpen() const { return popup_ != nullptr; }
    // The open list, null while closed.
    GenericOptionMenu* getOpenPopup() const { return popup_; }

    // A value names the entry of that index, which becomes current when it is one.
    void setValue(float value) override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool removed(CView* parent) override;
    CView* newCopy() const override { return new COptionMenu(*this); }

private:
    std::int32_t realIndex(std::int32_t withoutSeparators) const;
    void entriesChanged();
    void closePopup();
    void chosen(std::int32_t index);

    std::vector<SharedPointer<CMenuItem>> items_;
    std::int32_t current_ = -1;
    std::int32_t lastResult_ = -1;
    SharedPointer<CBitmap> bgWhenClick_;
    SharedPointer<GenericOptionMenu> popup_;
    // The press that opened the list, in frame coordinates, and whether it has moved away since.
    CPoint pressAt_;
    bool pressMoved_ = false;
    bool tracking_ = false;
};

}  // namespace VSTGUI
