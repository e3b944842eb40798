// What the toolbar's controls and its timer do.
#include "effect/editor/czt_plugin_toolbar.h"

#include "effect/controls/czt_button.h"
#include "framework/window.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/vstgui/cvstgui_timer.h"

namespace zt1 {

using namespace VSTGUI;

namespace {

// Clears the flag when the tick ends, however it ends.
class tick_scope {
public:
    explicit tick_scope(bool& running) : running_(running) { running_ = true; }
    ~tick_scope() { running_ = false; }
    tick_scope(const tick_scope&) = delete;
    tick_scope& operator=(const tick_scope&) = delete;

private:
    bool& running_;
};

void refresh_host(icomponent_v1& owner)
{
    if (const auto host = owner.get_host()) host->request_refresh();
}

}  // namespace

void CZTPluginToolbar::runTimerTick()
{
    const tick_scope scope(timerRunning_);
    const auto owner = component_.lock();
    if (!owner) return;
    // Not while the user holds the switch.
    if (bypassButton_ && bypassButton_->getEditing() <= 0) {
        const bool shownBypassed = bypassButton_->getValue() < 0.5f;
        const bool bypassed = owner->get_bypass();
        if (shownBypassed != bypassed) {
            bypassButton_->setValue(bypassed ? 0.0f : 1.0f);
            bypassButton_->invalid();
        }
    }
    if (exportRequested_) {
        exportRequested_ = false;
        exportLut(*owner);
    }
}

bool CZTPluginToolbar::waitForTimerHandler()
{
    // A tick runs only inside this thread's frame idle and never inside
    // itself: while its flag is set it lies below us on this thread's stack,
    // and no idle from here could let it finish.
    return !timerRunning_;
}

void CZTPluginToolbar::valueChanged(CControl* control)
{
    const auto owner = component_.lock();
    if (!owner || control == nullptr) return;
    if (control == presetMenu_) {
        loadChosenPreset(*owner);
        return;
    }
    if (control == bypassButton_) {
        switchBypass(*owner);
        return;
    }
    // The other buttons act when pressed, not when released.
    if (control->getValue() <= 0.5f) return;
    if (control == helpButton_) {
        owner->open_tutorials();
    } else if (control == saveButton_) {
        saveNamedPreset();
    } else if (control == deleteButton_) {
        deleteCurrentPreset();
    } else if (control == exportButton_) {
        // The next tick runs the export.
        waitForTimerHandler();
        exportRequested_ = true;
    } else if (control == undoButton_) {
        if (undoCallback_)
            undoCallback_();
        else
            owner->undo();
        refresh_host(*owner);
    } else if (control == redoButton_) {
        if (redoCallback_)
            redoCallback_();
        else
            owner->redo();
        refresh_host(*owner);
    } else if (control == resetAndCloseButton_) {
        owner->reset_to_reference_state();
        if (const auto w = window_.lock()) w->close();
    } else if (control == resetButton_) {
        resetToInitialState(*owner);
    }
}

void CZTPluginToolbar::resetToInitialState(icomponent_v1& owner)
{
    owner.restore_initial_state();
    if (!presetMenu_ || !nameField_) return;
    presetMenu_->setValue(0);
    presetMenu_->setCurrent(0, true);
    if (CMenuItem* current = presetMenu_->getCurrent()) nameField_->setText(current->getTitle());
}

void CZTPluginToolbar::switchBypass(icomponent_v1& owner)
{
    // No tick may set the switch back while the component takes it.
    if (timer_) timer_->stop();
    waitForTimerHandler();
    owner.set_bypass(bypassButton_->getValue() < 0.5f);
    if (timer_) timer_->start();
}

}  // namespace zt1
