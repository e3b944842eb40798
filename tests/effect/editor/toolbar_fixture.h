#pragma once
// A toolbar as the editor makes it: in a frame open in a native editor
// window, for the product component (its editor view open, so that the
// history records) or for the small test component (no bypass, no LUT
// exporter). Message boxes and file selectors are scripted; input goes in
// through the frame as the window delivers it; the timer ticks on demand.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "effect/controls/czt_button.h"
#include "effect/create_ccomponent.h"
#include "effect/editor/czt_plugin_toolbar.h"
#include "effect/lumivex.h"
#include "effect/editor/lumivex_ui.h"
#include "framework/window.h"
#include "framework/window_class.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/cnew_file_selector.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/vstgui/generic_option_menu.h"
#include "platform/vstgui/cvstgui_timer.h"
#include "platform/win32/message_box.h"
#include "tests/effect/effect_fixture.h"
#include "tests/support/file_selector_script.h"
#include "tests/support/message_box_script.h"
#include "tests/support/scoped_temp_folder.h"
#include "tests/support/shared_appdata.h"
#include "tests/support/test_component.h"

namespace zt1::test {

// The program's one APPDATA; each test starts with an empty presets folder.
inline const std::string& shared_appdata() { return shared_appdata_folder().path(); }

inline std::string presets_folder() { return shared_appdata() + "/" + presets_folder_under_appdata; }
inline std::string preset_file(const std::string& name) { return presets_folder() + "/" + name + ".json"; }

// The toolbar in the editor's place: 494 x 64 points at the top of a frame
// (taller by default, so that the preset list has room below the menu).
class toolbar_rig {
public:
    static constexpr VSTGUI::CCoord width = 494;
    static constexpr VSTGUI::CCoord height = 64;

    toolbar_rig(const std::shared_ptr<icomponent_v1>& component, VSTGUI::CCoord frameHeight = 240, double zoom = 1)
    {
        editor_window = get_window_class("")->create_window(
            {static_cast<int>(width * zoom), static_cast<int>(frameHeight * zoom)}, "Lumivex toolbar", nullptr);
        frame = VSTGUI::owned(new VSTGUI::CFrame(VSTGUI::CRect(0, 0, width, frameHeight)));
        frame->setZoom(zoom);
        frame->setBackgroundColor(VSTGUI::CColor(47, 47, 47, 255));
        frame->open(editor_window->get_view_parent());
        toolbar =
            VSTGUI::owned(new CZTPluginToolbar(VSTGUI::CRect(0, 0, width, height), frame, component, editor_window));
        // The editor shows the two history buttons right after making the toolbar.
        toolbar->getUndoButton()->setVisible(true);
        toolbar->getRedoButton()->setVisible(true);
        toolbar->remember();
        frame->addView(toolbar);
    }
    ~toolbar_rig()
    {
        // Closing drops the frame's views, and with them the toolbar's reference of the frame.
        frame->close();
        toolbar = nullptr;
        frame = nullptr;
        editor_window->close();
    }
    toolbar_rig(const toolbar_rig&) = delete;
    toolbar_rig& operator=(const toolbar_rig&) = delete;

    // One interval of the toolbar's timer goes by, then the frame idles: one tick.
    void tick()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(toolbar->getTimer()->getFireTime() + 1));
        frame->idle();
    }

    // The middle of a view's mouseable area in the back buffer's pixels.
    VSTGUI::CPoint pixel_of(VSTGUI::CView* view) const
    {
        VSTGUI::CPoint p = view->getMouseableArea().getCenter();
        view->localToFrame(p);
        return {p.x * frame->getZoom(), p.y * frame->getZoom()};
    }
    void press(VSTGUI::CView* view) { frame->platformOnMouseDown(pixel_of(view), VSTGUI::kLButton); }
    void release(VSTGUI::CView* view) { frame->platformOnMouseUp(pixel_of(view), VSTGUI::kLButton); }
    void click(VSTGUI::CView* view)
    {
        press(view);
        release(view);
    }
    // Opens the preset list with a click on the menu's arrow and clicks the
    // entry of that title; false when the list did not open or lacks it.
    bool choose_preset(const std::string& title)
    {
        auto* menu = toolbar->getPresetMenu();
        click(menu);
        auto* list = menu->getOpenPopup();
        if (list == nullptr) return false;
        for (std::int32_t i = 0; i < menu->getNbEntries(); ++i) {
            const auto* item = menu->getEntry(i);
            if (item->isSeparator() || item->getTitle() != title) continue;
            const VSTGUI::CPoint c = list->getEntryRect(i).getCenter();
            const VSTGUI::CPoint at(c.x * frame->getZoom(), c.y * frame->getZoom());
            frame->platformOnMouseDown(at, VSTGUI::kLButton);
            frame->platformOnMouseUp(at, VSTGUI::kLButton);
            return !menu->isPopupOpen();
        }
        list->close(-1);
        return false;
    }
    // Types a name into the name field (the text is committed as Enter would).
    void type_name(const std::string& name) { toolbar->getNameField()->setText(name); }
    std::vector<std::string> menu_titles() const
    {
        std::vector<std::string> titles;
        auto* menu = toolbar->getPresetMenu();
        for (std::int32_t i = 0; i < menu->getNbEntries(); ++i)
            titles.push_back(menu->getEntry(i)->isSeparator() ? "-" : menu->getEntry(i)->getTitle());
        return titles;
    }
    std::string current_title() const
    {
        auto* item = toolbar->getPresetMenu()->getCurrent();
        return item ? item->getTitle() : std::string();
    }
    bool delete_enabled() const { return toolbar->getDeleteButton()->getMouseEnabled(); }

    std::shared_ptr<window> editor_window;
    VSTGUI::SharedPointer<VSTGUI::CFrame> frame;
    VSTGUI::SharedPointer<CZTPluginToolbar> toolbar;
};

// The product component with its editor view open in the toolbar's window.
class product_toolbar : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(presets_folder(), ignored);
        std::filesystem::create_directories(presets_folder(), ignored);
        component = std::shared_ptr<lumivex>(create_ccomponent());
        host = std::make_shared<language_host>(std::weak_ptr<icomponent_v1>(component));
        host->language = language;
        component->attach_host(host);
        rig = std::make_unique<toolbar_rig>(component, frame_height, zoom);
        ui = component->create_ui();
        ASSERT_TRUE(ui->open(rig->editor_window));
        ui->add_parameter_change_listener(rig->toolbar.get());
        toolbar = rig->toolbar;
    }
    void TearDown() override
    {
        if (ui) ui->remove_parameter_change_listener(toolbar);
        toolbar = nullptr;
        rig.reset();
        if (ui) ui->close();
    }

    // Types the name and clicks Save, as the user does.
    void save_as(const std::string& name)
    {
        rig->type_name(name);
        rig->click(toolbar->getSaveButton());
    }
    // The presets folder's file names, sorted.
    std::vector<std::string> preset_files() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(presets_folder()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::shared_ptr<iparameter_v1> parameter(const char* name) { return component->get_parameter_by_name(name); }
    float value(const char* name) { return parameter(name)->get_descriptor().value.f; }
    void set(const char* name, float v)
    {
        auto p = parameter(name);
        parameter_descriptor d = p->get_descriptor();
        d.value.f = v;
        p->set_descriptor(d, false);
    }

    // Set before SetUp by fixtures that need them.
    int language = 0;
    VSTGUI::CCoord frame_height = 240;
    double zoom = 1;

    std::shared_ptr<lumivex> component;
    std::shared_ptr<language_host> host;
    std::shared_ptr<lumivex_ui> ui;
    std::unique_ptr<toolbar_rig> rig;
    CZTPluginToolbar* toolbar = nullptr;
    message_box_script boxes;
    file_selector_script files;
};

}  // namespace zt1::test
