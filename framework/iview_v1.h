#pragma once
#include <memory>
#include <string>

#include "framework/iobject.h"
#include "framework/iparameter_v1.h"
#include "framework/view_size.h"

namespace zt1 {

class window;

// A component's editor view, made by create_view and held by the component
// and the adapter's dialog. It runs on the editor's thread: the thread of the
// adapter's modal loop, which made the native window. Other threads call only
// is_open and update_parameter (and the product's lumivex_ui::request_update),
// and neither touches the window or a control there. Nothing here throws by
// design.
class iview_v1 : public iobject, public std::enable_shared_from_this<iview_v1> {
public:
    ~iview_v1() override = default;
    bool query_interface(std::string name, void** out) override = 0;
    // Editor's thread, before the window is made: from the screen under the host's window.
    virtual view_size get_preferred_size() = 0;
    // Editor's thread: keeps the window (shared with the dialog), builds the
    // content, shows every value, stores the reference state and clears the
    // history; false when already open or the window has no view parent.
    virtual bool open(std::shared_ptr<window> window) = 0;
    // Editor's thread, when the modal loop ends: drops the listeners, closes the window.
    virtual void close() = 0;
    // Any thread: the modal loop's test; the product also asks it from the
    // thread that loads a state and from the one that posts event_render.
    // True from open until close, or until the user's close destroys the
    // window; both happen on the editor's thread, so on another thread the
    // answer may already be old when it arrives.
    virtual bool is_open() = 0;
    // Editor's thread: a control of the view is being dragged.
    virtual bool is_editing() = 0;
    // Editor's thread, each round of the modal loop: dispatches its messages,
    // then shows the parameters other threads changed since the last round.
    // False at once on any other thread (but not while open runs).
    virtual bool idle() = 0;
    // Only open calls it.
    virtual void build_content() = 0;
    // Inside an accepted set_descriptor that changed the value, on the thread
    // that set it, and from open for every parameter; nothing while closed.
    // On the editor's thread the value is shown and the listeners told at
    // once. From another thread only the change is noted, and the next idle
    // shows the value the parameter holds then: no value read on the setting
    // thread, which an edit on the editor's thread could have overtaken.
    virtual void update_parameter(std::shared_ptr<iparameter_v1> parameter, bool from_host) = 0;
};

}  // namespace zt1
