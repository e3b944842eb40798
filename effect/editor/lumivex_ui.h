#pragma once
// The effect's editor: one frame in the host's editor window with the
// preview on the left and, on the right, the toolbar over a scrollable side
// panel holding the theme menu, the folder import, the download progress,
// the colour wheel and the three modifier sliders. Everything runs on the
// thread of the editor's window loop; other threads only post requests.

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/cview_v1.h"
#include "platform/vstgui/cbase_object.h"
#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/shared_pointer.h"

namespace VSTGUI {
class CFrame;
class CScrollView;
class COptionMenu;
class CTextEdit;
class CTextLabel;
class CViewContainer;
}  // namespace VSTGUI

namespace zt1 {

class image;
class CZTPluginToolbar;
class CZTColorWheelXYPad;
class CZTRoundedGreySlider;
class CZTButton;
class CZTProgressBar;
class CZTScrollView;
template <class Editor>
class CZTImagePreview;

class lumivex_ui : public cview_v1, public VSTGUI::CBaseObject {
public:
    static constexpr int update_theme = 1;
    static constexpr int update_theme_list = 3;

    explicit lumivex_ui(std::weak_ptr<icomponent_v1> component);
    ~lumivex_ui() override;

    void close() override;
    bool idle() override;
    void build_content() override;
    // Called on the editor's thread for every rendered frame while open.
    virtual void set_preview_image(const image& frame_image);

    void valueChanged(VSTGUI::CControl* control) override;
    void controlBeginEdit(VSTGUI::CControl* control) override;
    void controlEndEdit(VSTGUI::CControl* control) override;

    // Any thread: 1 asks for the current theme to be shown again, 3 for the
    // theme list to be rebuilt; acted on in idle. Other kinds: false.
    bool request_update(int kind);
    // The pending requests, cleared as they are taken.
    bool take_display_update() { return update_display_pending.exchange(false); }
    bool take_list_update() { return update_list_pending.exchange(false); }

    // A theme change as one undo step.
    void select_theme(std::uint32_t uid);
    void update_theme_menu();
    void update_theme_display();
    // The wheel and the sliders; menu, name field and import stay usable.
    void set_controls_enabled(bool on);
    void update_download_progress();
    // The folder the user chose, empty when cancelled.
    std::string select_theme_folder();
    VSTGUI::SharedPointer<VSTGUI::CBitmap> make_theme_not_available_bitmap();

    // The views, for the window loop's owners and the tests; null before
    // build_content and after close.
    VSTGUI::CFrame* get_frame() const { return frame; }
    CZTImagePreview<lumivex_ui>* get_preview() const { return preview; }
    CZTScrollView* get_preview_scroller() const { return preview_scroller; }
    VSTGUI::CScrollView* get_side_panel() const { return side_panel; }
    CZTPluginToolbar* get_toolbar() const { return toolbar; }
    CZTColorWheelXYPad* get_color_wheel() const { return color_wheel; }
    const std::vector<CZTRoundedGreySlider*>& get_sliders() const { return sliders; }
    VSTGUI::COptionMenu* get_theme_menu() const { return theme_menu; }
    VSTGUI::CTextEdit* get_theme_name_field() const { return theme_name_field; }
    CZTButton* get_import_button() const { return import_button; }
    CZTProgressBar* get_progress_bar() const { return progress_bar; }
    VSTGUI::CTextLabel* get_updated_label() const { return updated_label; }
    VSTGUI::CBitmap* get_wheel_bitmap() const { return wheel_bitmap; }

protected:
    // Moves the slider or wheel of a continuous parameter to the value.
    void show_parameter(const std::shared_ptr<iparameter_v1>& parameter, const parameter_descriptor& value,
                        bool from_host) override;

private:
    // The regions of build_content, in the order it adds them.
    bool open_frame(double W, double H, double s);
    void add_preview(double W, double H);
    void add_toolbar(double W, const std::shared_ptr<icomponent_v1>& owner);
    // The side panel's scroll view; returns the container inside it.
    VSTGUI::CViewContainer* add_side_panel(double W, double H);
    // Theme menu, name field, folder import, download progress, "updated" note.
    void add_theme_controls(VSTGUI::CViewContainer* content);
    void add_wheel_and_sliders(VSTGUI::CViewContainer* content, VSTGUI::CBitmap* handle);
    void add_color_wheel(VSTGUI::CViewContainer* container, double y_offset, std::uint8_t grey, std::int32_t angle_id,
                         std::int32_t strength_id, const std::string& tooltip);
    void add_slider_row(VSTGUI::CViewContainer* container, const VSTGUI::CRect& wheel, double y_offset,
                        VSTGUI::CBitmap* handle, const std::string& name, const std::string& tooltip);
    // Moves the slider or the wheel that shows the parameter, unless that is
    // being edited: then the change waits for the edit's end. False when
    // no control was moved.
    bool move_control(std::int32_t id, const parameter_descriptor& value);
    // At an edit's end: the parameter's value, if a change of it waited.
    void show_unshown(std::int32_t id);
    void apply_wheel_value(float angle, float strength, std::int32_t angle_tag, std::int32_t strength_tag);
    void apply_slider_value(std::int32_t tag, float value);
    void import_theme();
    // The controls' pointers die with the frame.
    void forget_views();

    VSTGUI::CFrame* frame = nullptr;
    CZTImagePreview<lumivex_ui>* preview = nullptr;
    CZTScrollView* preview_scroller = nullptr;
    VSTGUI::CScrollView* side_panel = nullptr;
    CZTColorWheelXYPad* color_wheel = nullptr;
    std::vector<CZTRoundedGreySlider*> sliders;
    VSTGUI::COptionMenu* theme_menu = nullptr;
    VSTGUI::CTextEdit* theme_name_field = nullptr;
    CZTButton* import_button = nullptr;
    CZTProgressBar* progress_bar = nullptr;
    VSTGUI::CTextLabel* updated_label = nullptr;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> wheel_bitmap;
    // Parameters changed while their control was edited, and not by it.
    std::set<std::int32_t> unshown_while_edited;
    std::atomic<bool> update_display_pending{false};
    std::atomic<bool> update_list_pending{false};
    // The toolbar the frame holds, registered as a parameter listener.
    CZTPluginToolbar* toolbar = nullptr;
    int language = 0;
};

}  // namespace zt1
