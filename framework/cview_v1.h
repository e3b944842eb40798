#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "framework/icomponent_v1.h"
#include "framework/iview_v1.h"
#include "framework/parameter_descriptor.h"
#include "platform/vstgui/icontrol_listener.h"
#include "platform/win32/window_handle.h"

namespace zt1 {

class window;

// Base of every editor view: sizes itself from the screen, opens in a native
// window, forwards parameter changes to its listeners and, as the listener of
// the UI kit's controls, records one undo step per user edit. Everything
// runs on the thread of the view's window except update_parameter and
// is_open, which any thread may call. From another thread update_parameter
// notes only which parameter changed; the next idle reads its value on the
// window's thread and shows that, so no control is touched off the window's
// thread and none is left showing a value the parameter no longer holds.
class cview_v1 : public iview_v1, public VSTGUI::IControlListener {
public:
    explicit cview_v1(std::weak_ptr<icomponent_v1> component);
    ~cview_v1() override;

    bool query_interface(std::string name, void** out) override;
    view_size get_preferred_size() override;
    bool open(std::shared_ptr<window> window) override;
    void close() override;
    // Any thread: the editor's thread sets the state in open and close; a
    // window the user closed reads as closed at once.
    bool is_open() override;
    bool is_editing() override { return editing; }
    bool idle() override;
    void build_content() override {}
    // Any thread. On the window's thread the value is shown at once; from
    // another the change waits for the next idle, which shows the value the
    // parameter holds then (once per parameter, however often it changed).
    void update_parameter(std::shared_ptr<iparameter_v1> parameter, bool from_host) override;

    virtual void update_all_parameters(bool from_host);
    virtual void add_parameter_change_listener(iparameter_change_listener_v1* listener);
    virtual void remove_parameter_change_listener(iparameter_change_listener_v1* listener);

    void valueChanged(VSTGUI::CControl*) override {}
    void controlBeginEdit(VSTGUI::CControl* control) override;
    void controlEndEdit(VSTGUI::CControl* control) override;

    // The preferred size for a screen of the given size.
    static view_size preferred_size_for_screen(int screen_width, int screen_height);

protected:
    // Window's thread, while open: shows this value of the parameter, read on
    // that thread just before. The base tells the listeners; an editor moves
    // its controls after calling it.
    virtual void show_parameter(const std::shared_ptr<iparameter_v1>& parameter, const parameter_descriptor& value,
                                bool from_host);

    std::weak_ptr<icomponent_v1> component;
    std::shared_ptr<window> window_;
    std::set<iparameter_change_listener_v1*> listeners;
    bool editing = false;

private:
    // A parameter another thread changed, waiting for the window's thread.
    // No value: one read there could be overtaken by an edit on the window's
    // thread before it is kept, and then shown over it.
    struct kept_change {
        std::weak_ptr<iparameter_v1> parameter;
        object_id id;
        bool from_host = false;
    };

    void record_edit_step(VSTGUI::CControl* control, bool advance);
    void keep_change(const std::shared_ptr<iparameter_v1>& parameter, bool from_host);
    void forget_kept_change(object_id id);
    void forget_kept_changes();
    void show_kept_changes();

    // The window's thread while open, else 0; with open_window and kept, all
    // other threads touch.
    std::atomic<std::uint32_t> editor_thread{0};
    // The native window from open to close, else null: window_ and its
    // handle are the editor's thread's alone.
    std::atomic<HWND> open_window{nullptr};
    // Guards kept alone; held for no call out of the view.
    std::mutex kept_mutex;
    std::vector<kept_change> kept;
};

}  // namespace zt1
