/*
 * Holds a dialog's controls, paints the style's background with a title strip on top, and, while
 * attached, registers itself as the frame's keyboard hook. Leaving the frame drops the hook and
 * cuts the link to the dialog, so endDialog does nothing from then on.
 */
#include "platform/vstgui/dialog_content_view.h"

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cmodal_dialog.h"
#include "platform/vstgui/dialog_style.h"

namespace VSTGUI {

DialogContentView::DialogContentView(const CRect& size, CModalDialog* dialog, std::string title)
    : CViewContainer(size), dialog_(dialog), title_(std::move(title)) {
    setBackgroundColor(DialogStyle::kBackground);
}

bool DialogContentView::attached(CView* parent) {
    if (!CViewContainer::attached(parent)) return false;
    // Remembered so that removal unregisters from the same frame it registered with; it stays null
    // when there is no frame.
    hookedFrame_ = getFrame();
    if (hookedFrame_) hookedFrame_->registerKeyboardHook(this);
    return true;
}

bool DialogContentView::removed(CView* parent) {
    if (hookedFrame_) hookedFrame_->unregisterKeyboardHook(this);
    hookedFrame_ = nullptr;
    // Fields that still edit commit as they leave: nothing they say may end the dialog.
    dialog_ = nullptr;
    return CViewContainer::removed(parent);
}

void DialogContentView::drawBackgroundRect(CDrawContext* context, const CRect& rect) {
    // The base fills the background first; the strip is painted over its top kTitleHeight.
    CViewContainer::drawBackgroundRect(context, rect);
    const CRect v = getViewSize();
    DialogStyle::drawTitleStrip(context, CRect(v.left, v.top, v.right, v.top + DialogStyle::kTitleHeight), title_);
}

std::int32_t DialogContentView::onKeyUp(const VstKeyCode&, CFrame*) { return -1; }

void DialogContentView::endDialog(std::int32_t result) {
    // Null after removal, so late calls from controls are ignored.
    if (dialog_) dialog_->endModal(result);
}

}  // namespace VSTGUI
