#pragma once
#include <cstdint>
#include <string>

#include "platform/vstgui/cview_container.h"
#include "platform/vstgui/icontrol_listener.h"
#include "platform/vstgui/ikeyboard_hook.h"

namespace VSTGUI {

class CModalDialog;

// The content of one of the kit's dialogs: it fills the dialog's frame,
// draws the background and the title strip, listens to its controls and,
// while it is in the frame, sees the frame's keys first (as its keyboard
// hook). Once it has left the frame it no longer ends the dialog.
class DialogContentView : public CViewContainer, public IControlListener, public IKeyboardHook {
public:
    DialogContentView(const CRect& size, CModalDialog* dialog, std::string title);

    const std::string& getTitle() const { return title_; }

    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    void drawBackgroundRect(CDrawContext* context, const CRect& rect) override;
    std::int32_t onKeyUp(const VstKeyCode& code, CFrame* frame) override;

protected:
    CModalDialog* dialog() const { return dialog_; }
    void endDialog(std::int32_t result);

private:
    CModalDialog* dialog_;
    std::string title_;
    CFrame* hookedFrame_ = nullptr;
};

}  // namespace VSTGUI
