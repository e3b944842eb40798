// The preset menu, its name field and the save and delete buttons.
#include <algorithm>
#include <vector>

#include "effect/editor/czt_plugin_toolbar.h"
#include "effect/preset_name.h"
#include "framework/get_utils.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/ctext_edit.h"

namespace zt1 {

using namespace VSTGUI;

namespace {

constexpr const char* no_preset_title = "Preset:";
constexpr const char* cancel_text = "{en:Cancel}{de:Abbrechen}";
constexpr const char* unsafe_name_text =
    "{en:This name cannot be used for a preset: it must not be \".\" or \"..\" and must not contain \"/\", \"\\\" "
    "or control characters.}"
    "{de:Dieser Name kann nicht für ein Preset verwendet werden: Er darf nicht \".\" oder \"..\" sein und weder "
    "\"/\" noch \"\\\" noch Steuerzeichen enthalten.}";

}  // namespace

void CZTPluginToolbar::updatePresetMenu()
{
    if (!presetMenu_) return;
    presetMenu_->removeAllEntry();
    presetMenu_->addEntry(no_preset_title);
    presetMenu_->addSeparator();
    std::vector<std::string> names;
    if (!list_presets(names)) {
        showMessage(localize("{en:Error loading presets}{de:Fehler beim Laden der Presets.}"));
        return;
    }
    std::sort(names.begin(), names.end());
    // An entry of its own for every name: a preset called "-" is no separator.
    for (const std::string& name : names) presetMenu_->addEntry(new CMenuItem(name));
    presetMenu_->setCurrent(0, true);
}

bool CZTPluginToolbar::selectPreset(const std::string& name)
{
    if (name.empty() || !presetMenu_) return false;
    for (std::int32_t i = 0; i < presetMenu_->getNbEntries(); ++i) {
        const CMenuItem* item = presetMenu_->getEntry(i);
        if (item->isSeparator() || item->getTitle() != name) continue;
        presetMenu_->setCurrent(i, true);
        if (nameField_) nameField_->setText(presetMenu_->getEntry(0)->getTitle());
        setDeleteEnabled(true);
        return true;
    }
    return false;
}

void CZTPluginToolbar::loadChosenPreset(icomponent_v1& owner)
{
    // "Preset:" and the separator load nothing.
    const std::int32_t index = presetMenu_->getCurrentIndex(true);
    if (index == 0 || index == 1) return;
    const CMenuItem* item = presetMenu_->getEntry(index);
    if (item == nullptr || item->getTitle().empty()) return;
    const std::string path = get_presets_folder() + get_utils()->get_path_separator() + item->getTitle() + ".json";

    std::string problem;
    if (check_preset(path, problem)) {
        if (nameField_) nameField_->setText(no_preset_title);
        setDeleteEnabled(true);
        // The problem names what the file holds: it stays out of the localisation.
        showMessage(localize("{en:Cannot load preset: }{de:Preset kann nicht geladen werden: }") + problem);
        return;
    }

    owner.record_history_step(true);
    const bool loaded = load_preset(path);
    if (loaded) {
        if (nameField_) nameField_->setText(no_preset_title);
        setDeleteEnabled(true);
    }
    // The step begun above ends whether the preset loaded or not, so that
    // the history never holds a position without its state.
    owner.record_history_step(false);
    if (!loaded) showMessage(localize("{en:Error loading preset}{de:Fehler beim Laden des Presets}"));
}

void CZTPluginToolbar::saveNamedPreset()
{
    if (!nameField_) return;
    const std::string name = nameField_->getText();
    if (name.empty() || name == no_preset_title) {
        if (presetMenu_)
            if (const CMenuItem* current = presetMenu_->getCurrent()) nameField_->setText(current->getTitle());
        return;
    }
    if (!is_safe_preset_name(name)) {
        showMessage(localize(unsafe_name_text));
        return;
    }
    int result = save_preset(name, false);
    if (result == save_exists) {
        if (!showMessage(localize("{en:Preset exists already. Overwrite file?}"
                                  "{de:Preset existiert bereits. Datei überschreiben?}"),
                         localize(cancel_text)))
            return;
        result = save_preset(name, true);
    }
    if (result != save_written) {
        // The name is a file's: it stays out of the localisation.
        showMessage(localize("{en:Error saving preset (}{de:Fehler beim Speichern des Presets (}") + name + ")");
        return;
    }
    updatePresetMenu();
    selectPreset(name);
}

void CZTPluginToolbar::deleteCurrentPreset()
{
    if (!presetMenu_ || presetMenu_->getCurrentIndex(false) <= 0) return;
    const CMenuItem* current = presetMenu_->getCurrent();
    if (current == nullptr) return;
    const std::string name = current->getTitle();
    if (!is_safe_preset_name(name)) {
        showMessage(localize(unsafe_name_text));
        return;
    }
    // The name is a file's: it goes into the localised question, not through the localisation.
    const std::string question =
        localize("{en:Are you sure you want to delete the selected preset (}{de:Soll das ausgewählte Preset (}") +
        name + localize("{en:)?}{de:) gelöscht werden?}");
    if (!showMessage(question, localize(cancel_text))) return;
    delete_preset(name);
    updatePresetMenu();
    if (nameField_) nameField_->setText(no_preset_title);
}

}  // namespace zt1
