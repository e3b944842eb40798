// The editor's themes: the menu, the current theme's name and picture,
// choosing one, and the download's progress.
#include <algorithm>

#include "effect/controls/czt_color_wheel_xy_pad.h"
#include "effect/controls/czt_progress_bar.h"
#include "effect/controls/czt_rounded_grey_slider.h"
#include "effect/editor/lumivex_ui.h"
#include "effect/editor/theme_menu_entries.h"
#include "effect/editor/theme_owner.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/vstgui/ctext_label.h"
#include "theme/lumivex_vault.h"

namespace zt1 {

using namespace VSTGUI;

// Sets the theme between two history calls, true before and false after. Does nothing when the
// component is gone or is not a theme owner.
void lumivex_ui::select_theme(std::uint32_t uid)
{
    const auto owner = component.lock();
    const auto product = std::dynamic_pointer_cast<theme_owner>(owner);
    if (!product) return;
    owner->record_history_step(true);
    product->set_theme_by_uid(uid);
    owner->record_history_step(false);
}

// Rebuilds the menu from the store's collection in name order, with each entry tagged by its uid
// cast to a 32-bit int. A change in the entry count, say 12 before and 13 after, shows the updated
// label. That does not happen on the first fill from 0 entries, or while a download runs, which is
// when the percentage is 0 or more.
void lumivex_ui::update_theme_menu()
{
    const auto product = std::dynamic_pointer_cast<theme_owner>(component.lock());
    if (!product || !theme_menu) return;
    const std::int32_t old_count = theme_menu->getNbEntries();
    theme_menu->removeAllEntry();
    const auto names = get_lumivex_vault()->get_theme_collection()->get_theme_names_with_uid();
    for (const auto& [uid, name] : sorted_theme_menu_entries(names))
        theme_menu->addEntry(new CMenuItem(name, static_cast<std::int32_t>(uid)));
    const std::int32_t new_count = theme_menu->getNbEntries();
    if (old_count > 0 && old_count != new_count && updated_label &&
        get_lumivex_vault()->get_download_percentage() < 0) {
        updated_label->setVisible(true);
        updated_label->invalid();
    }
    theme_menu->invalid();
}

// Shows the current theme in three steps: the name field and menu selection first, then the
// wheel's picture and the controls' enabled state, then a host refresh request.
void lumivex_ui::update_theme_display()
{
    const auto owner = component.lock();
    const auto product = std::dynamic_pointer_cast<theme_owner>(owner);
    if (!product) return;
    const std::uint32_t uid = product->get_theme_uid();
    if (theme_name_field && theme_menu) {
        if (uid == 0) {
            // No theme: name, menu and picture stay as they are.
            set_controls_enabled(false);
            return;
        }
        const std::string name = product->get_theme_name();
        if (!name.empty()) theme_name_field->setText(name);
        theme_name_field->invalid();
        // Finds the menu entry whose tag equals the uid. When none matches, the menu keeps its
        // current entry.
        for (std::int32_t i = 0; i < theme_menu->getNbEntries(); ++i) {
            const CMenuItem* entry = theme_menu->getEntry(i);
            if (entry && static_cast<std::uint32_t>(entry->getTag()) == uid) {
                theme_menu->setCurrent(i);
                break;
            }
        }
    }

    // A picture that does not decode counts as none: the wheel shows the
    // not-available picture and stays disabled.
    SharedPointer<CBitmap> picture;
    if (product->has_theme(uid)) {
        const theme_background background = product->get_theme_background();
        if (background.data && background.length > 0) {
            auto decoded =
                IPlatformBitmap::createFromMemory(background.data, static_cast<std::size_t>(background.length));
            if (decoded) {
                // The decoded bitmap is treated as drawn at scale factor 2.
                decoded->setScaleFactor(2.0);
                picture = makeOwned<CBitmap>(decoded.get());
            }
        }
    }
    if (picture) {
        wheel_bitmap = picture;
        set_controls_enabled(true);
    } else {
        wheel_bitmap = make_theme_not_available_bitmap();
        set_controls_enabled(false);
    }
    if (color_wheel) {
        color_wheel->setBackground(wheel_bitmap);
        color_wheel->invalid();
    }
    if (const auto host = owner->get_host()) host->request_refresh();
}

// Turns mouse input on or off for the wheel and every slider together. The wheel is skipped when
// it is absent.
void lumivex_ui::set_controls_enabled(bool on)
{
    if (color_wheel) color_wheel->setMouseEnabled(on);
    for (CZTRoundedGreySlider* slider : sliders) slider->setMouseEnabled(on);
}

void lumivex_ui::update_download_progress()
{
    if (!std::dynamic_pointer_cast<theme_owner>(component.lock())) return;
    const float p = get_lumivex_vault()->get_download_percentage();
    // A negative percentage means no download is running.
    if (p < 0) {
        // Once the bar is hidden it fails this test, so later calls with no download running do
        // nothing here.
        if (progress_bar && progress_bar->isVisible() && is_open()) {
            progress_bar->setVisible(false);
            progress_bar->invalid();
            // Shown once, when the bar of a finished download goes.
            if (updated_label) {
                updated_label->setVisible(true);
                updated_label->invalid();
            }
        }
        return;
    }
    if (!progress_bar || !is_open()) return;
    if (!progress_bar->isVisible()) {
        progress_bar->setVisible(true);
        // A new download hides the label that was shown after the last one.
        if (updated_label && updated_label->isVisible()) {
            updated_label->setVisible(false);
            updated_label->invalid();
        }
    }
    // The percentage maps to the bar's 0 to 1 range: 45 gives 0.45, and 130 is held at 1.
    progress_bar->setValue(std::clamp(p / 100.0f, 0.0f, 1.0f));
    progress_bar->invalid();
}

}  // namespace zt1
