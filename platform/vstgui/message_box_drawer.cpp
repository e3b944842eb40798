/*
 * Turns a platform-layer message box request into a kit modal dialog that holds a MessageBoxView,
 * runs it and returns the chosen button's id. installMessageBoxDrawer registers that function with
 * the layer once per process.
 */
#include "platform/vstgui/message_box_drawer.h"

#include <mutex>

#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cmodal_dialog.h"
#include "platform/vstgui/frame_native_window.h"
#include "platform/vstgui/message_box_view.h"

namespace VSTGUI {

int showKitMessageBox(const zt1::win32::message_box_request& request) {
    // With no buttons nobody could answer, so 0 comes back and no dialog is made.
    if (request.buttons.empty()) return 0;
    std::vector<MessageBoxView::Choice> choices;
    for (const auto& b : request.buttons) choices.push_back({b.id, b.label});
    // The safe choice, as the layer gives it when nobody can answer.
    const std::int32_t cancelId = request.buttons.size() == 1 ? request.buttons[0].id : request.buttons[1].id;
    // Masks the icon bits of the type; only the warning icon draws the sign.
    const bool warning = (request.type & 0xF0) == MB_ICONWARNING;
    const CRect size = MessageBoxView::preferredSize(request.caption, request.text, choices, warning);
    CFrame* parent = FrameNativeWindow::frameIn(request.owner);
    auto dialog = owned(new CModalDialog(size, request.caption, parent, request.owner));
    dialog->setCancelResult(cancelId);
    dialog->getFrame()->addView(
        new MessageBoxView(size, dialog, request.caption, request.text, std::move(choices), warning, cancelId));
    return dialog->runModal();
}

void installMessageBoxDrawer() {
    static std::once_flag once;
    std::call_once(once, [] { zt1::win32::set_message_box_drawer(&showKitMessageBox); });
}

}  // namespace VSTGUI
