#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/vstgui/cbase_object.h"
#include "platform/vstgui/crect.h"

namespace VSTGUI {

class CFrame;

// A dialog of the kit: a frame of its own in a top-level window, owned by
// the window of the frame it belongs to and centred over that frame, run
// modally on the calling thread. While it runs, the owner window is disabled
// and a modal session keeps every other frame of the thread inert (see
// ModalSession); it ends with endModal or when its window is closed. The
// window is a real X11 window with a display and a headless one without.
class CModalDialog : public CBaseObject {
public:
    // `size`: the content in points (its origin is ignored); the window is
    // that times the parent frame's zoom. Without a parent frame the dialog
    // is centred over `owner` (or the primary screen) at zoom 1.
    CModalDialog(const CRect& size, std::string title, CFrame* parent, void* owner = nullptr);
    ~CModalDialog() override;
    CModalDialog(const CModalDialog&) = delete;
    CModalDialog& operator=(const CModalDialog&) = delete;

    // The dialog's frame: its content goes here before runModal.
    CFrame* getFrame() const { return frame_; }
    const std::string& getTitle() const { return title_; }
    // The top-level window (an HWND) while the dialog runs, else null.
    void* getWindow() const { return window_; }
    // The window that owns the dialog's, or null.
    void* getOwner() const { return owner_; }

    // What runModal gives when the user closes the window (and when the
    // window cannot be made); 0 unless set.
    void setCancelResult(std::int32_t result) { cancelResult_ = result; }
    std::int32_t getCancelResult() const { return cancelResult_; }

    // Shows the dialog and runs its loop until it ends; gives the result of
    // endModal. A dialog runs once: later calls give the cancel result.
    std::int32_t runModal();
    void endModal(std::int32_t result);
    bool isRunning() const { return running_; }

    // Called on every pass of every dialog loop of the thread, after its
    // messages and the dialog frame's idle (tests drive dialogs with it).
    using LoopObserver = std::function<void(CModalDialog&)>;
    static LoopObserver setLoopObserver(LoopObserver observer);
    // The innermost dialog running on the calling thread, or null.
    static CModalDialog* running();

private:
    bool createWindow();
    void destroyWindow();
    friend struct DialogWindowProcedure;

    std::string title_;
    CFrame* frame_;
    void* owner_ = nullptr;
    CRect ownerArea_;  // screen pixels to centre over
    bool hasOwnerArea_ = false;
    void* window_ = nullptr;
    std::int32_t cancelResult_ = 0;
    std::int32_t result_ = 0;
    bool running_ = false;
    bool used_ = false;
    CModalDialog* outer_ = nullptr;
};

}  // namespace VSTGUI
