#pragma once
// The row of controls at the top of the editor's right-hand column: logo and
// help above; preset menu with its name field, save, delete, LUT export,
// undo, redo, reset and close, reset and bypass below. It places its controls
// itself, listens to them, keeps the bypass switch in step with the component
// and runs the LUT export from its timer. Everything runs on the editor's
// thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "effect/preset_manager.h"
#include "framework/icomponent_v1.h"
#include "framework/iparameter_v1.h"
#include "platform/vstgui/cauto_layout_container_view.h"
#include "platform/vstgui/icontrol_listener.h"
#include "platform/vstgui/shared_pointer.h"

namespace VSTGUI {
class CBitmap;
class CFrame;
class COptionMenu;
class CTextEdit;
class CVSTGUITimer;
}  // namespace VSTGUI

namespace zt1 {

class CZTButton;
class window;

class CZTPluginToolbar : public VSTGUI::CAutoLayoutContainerView,
                         public VSTGUI::IControlListener,
                         private preset_manager,
                         public iparameter_change_listener_v1 {
public:
    // The editor gives it 494 x 64 points. Of the component and the window it
    // keeps weak references only; the timer starts at once.
    CZTPluginToolbar(const VSTGUI::CRect& size, VSTGUI::CFrame* frame, const std::shared_ptr<icomponent_v1>& component,
                     const std::shared_ptr<window>& editor_window);
    // Shares the child views of the original, as the kit's copying of views asks.
    CZTPluginToolbar(const CZTPluginToolbar& other);
    ~CZTPluginToolbar() override;

    // The toolbar's own timer runs one tick; other messages go to the container.
    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
    VSTGUI::CView* newCopy() const override;
    void layoutViews() override;

    void valueChanged(VSTGUI::CControl* control) override;
    // Any parameter change leaves the preset shown as no longer current.
    void on_parameter_changed(std::shared_ptr<iparameter_v1> parameter, bool from_host) override;

    void setDeleteEnabled(bool enabled);
    // "Preset:", a separator, then the presets in byte order; "Preset:" current.
    void updatePresetMenu();
    // Makes the first entry of that title current; false for none.
    bool selectPreset(const std::string& name);
    // Idles the frame until a running tick has finished. Everything runs on
    // one thread, so a tick that is still running lies below the caller (a
    // handler called from the tick's dialog): the wait then gives up at once
    // and answers false instead of waiting for ever.
    bool waitForTimerHandler();

    // Run by the undo and redo buttons in place of the component's own undo and redo.
    void setUndoCallback(std::function<void()> callback) { undoCallback_ = std::move(callback); }
    void setRedoCallback(std::function<void()> callback) { redoCallback_ = std::move(callback); }

    VSTGUI::CViewContainer* getTopPanel() const { return topPanel_; }
    VSTGUI::CViewContainer* getBottomPanel() const { return bottomPanel_; }
    VSTGUI::CView* getLogoView() const { return logoView_; }
    CZTButton* getHelpButton() const { return helpButton_; }
    VSTGUI::COptionMenu* getPresetMenu() const { return presetMenu_; }
    VSTGUI::CTextEdit* getNameField() const { return nameField_; }
    CZTButton* getSaveButton() const { return saveButton_; }
    CZTButton* getDeleteButton() const { return deleteButton_; }
    // Null when the component offers no LUT exporter.
    CZTButton* getExportButton() const { return exportButton_; }
    CZTButton* getUndoButton() const { return undoButton_; }
    CZTButton* getRedoButton() const { return redoButton_; }
    CZTButton* getResetAndCloseButton() const { return resetAndCloseButton_; }
    CZTButton* getResetButton() const { return resetButton_; }
    // Null when the component has no bypass parameter.
    CZTButton* getBypassButton() const { return bypassButton_; }
    VSTGUI::CVSTGUITimer* getTimer() const { return timer_; }
    bool isExportRequested() const { return exportRequested_; }

private:
    // The constructor's parts: logo and help; the preset menu, its name field,
    // save and delete; LUT export, undo, redo, the resets and bypass.
    void addTopPanel(VSTGUI::CCoord width, VSTGUI::CCoord height);
    void addPresetControls(VSTGUI::CCoord width, VSTGUI::CCoord height);
    void addEditButtons(const std::shared_ptr<icomponent_v1>& component);
    void set_tooltip(VSTGUI::CView* view, const char* text) const;
    VSTGUI::SharedPointer<CZTButton> make_button(const VSTGUI::CRect& rect, std::int32_t style, const char* background,
                                                 const char* icon, double iconScale);
    void runTimerTick();
    void exportLut(icomponent_v1& owner);
    void loadChosenPreset(icomponent_v1& owner);
    void saveNamedPreset();
    void deleteCurrentPreset();
    void resetToInitialState(icomponent_v1& owner);
    void switchBypass(icomponent_v1& owner);
    // The texts of this toolbar's language.
    std::string localize(const std::string& text) const;
    // A box over the editor window, captioned with the component's name; true for OK.
    bool showMessage(const std::string& text, const std::string& secondButton = std::string());

    // Set for the whole of one timer tick.
    bool timerRunning_ = false;
    int language_ = 0;
    VSTGUI::SharedPointer<VSTGUI::CViewContainer> topPanel_;
    VSTGUI::SharedPointer<VSTGUI::CViewContainer> bottomPanel_;
    VSTGUI::SharedPointer<VSTGUI::CView> logoView_;
    VSTGUI::SharedPointer<CZTButton> helpButton_;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> deleteImage_;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> deleteDisabledImage_;
    VSTGUI::SharedPointer<VSTGUI::COptionMenu> presetMenu_;
    VSTGUI::SharedPointer<VSTGUI::CTextEdit> nameField_;
    VSTGUI::SharedPointer<CZTButton> saveButton_;
    VSTGUI::SharedPointer<CZTButton> deleteButton_;
    VSTGUI::SharedPointer<CZTButton> exportButton_;
    VSTGUI::SharedPointer<CZTButton> undoButton_;
    VSTGUI::SharedPointer<CZTButton> redoButton_;
    VSTGUI::SharedPointer<CZTButton> resetAndCloseButton_;
    VSTGUI::SharedPointer<CZTButton> resetButton_;
    VSTGUI::SharedPointer<CZTButton> bypassButton_;
    VSTGUI::SharedPointer<VSTGUI::CFrame> frame_;
    VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> timer_;
    std::weak_ptr<icomponent_v1> component_;
    std::weak_ptr<window> window_;
    bool exportRequested_ = false;
    std::function<void()> undoCallback_;
    std::function<void()> redoCallback_;
};

}  // namespace zt1
