#pragma once
#include <memory>
#include <set>
#include <string>

#include "framework/icomponent_v1.h"
#include "framework/iview_v1.h"
#include "platform/vstgui/icontrol_listener.h"

namespace zt1 {

class window;

// Base of every editor view: sizes itself from the screen, opens in a native
// window, forwards parameter changes to its listeners and, as the listener of
// the UI kit's controls, records one undo step per user edit.
class cview_v1 : public iview_v1, public VSTGUI::IControlListener {
public:
    explicit cview_v1(std::weak_ptr<icomponent_v1> component);
    ~cview_v1() override;

    bool query_interface(std::string name, void** out) override;
    view_size get_preferred_size() override;
    bool open(std::shared_ptr<window> window) override;
    void close() override;
    bool is_open() override;
    bool is_editing() override { return editing; }
    bool idle() override;
    void build_content() override {}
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
    std::weak_ptr<icomponent_v1> component;
    std::shared_ptr<window> window_;
    std::set<iparameter_change_listener_v1*> listeners;
    bool editing = false;

private:
    void record_edit_step(VSTGUI::CControl* control, bool advance);
};

}  // namespace zt1
