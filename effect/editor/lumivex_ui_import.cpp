// Importing a theme folder that the user chooses.
#include "effect/editor/lumivex_ui.h"
#include "effect/editor/theme_owner.h"
#include "framework/get_utils.h"
#include "framework/window.h"
#include "platform/vstgui/cnew_file_selector.h"
#include "platform/vstgui/coption_menu.h"

namespace zt1 {

using namespace VSTGUI;

std::string lumivex_ui::select_theme_folder()
{
    auto selector = owned(CNewFileSelector::create(frame, CNewFileSelector::kSelectDirectory));
    if (!selector) return {};
    selector->setTitle("Select Folder with Theme");
    if (!selector->runModal() || selector->getNumSelectedFiles() == 0) return {};
    const char* path = selector->getSelectedFile(0);
    return path ? std::string(path) : std::string();
}

void lumivex_ui::import_theme()
{
    const auto owner = component.lock();
    const auto product = std::dynamic_pointer_cast<theme_owner>(owner);
    if (!product) return;
    const auto host = owner->get_host();
    iutils* utils = get_utils();
    if (!host || !utils || !window_) return;

    const int host_language = host->get_language();
    const std::string caption = owner->get_name();
    const auto box = [&](const std::string& text) {
        utils->message_box_ok(window_->get_native_handle(), caption, text, "");
    };

    const std::string folder = select_theme_folder();
    if (folder.empty()) {
        box(utils->localize(host_language, "{en:No folder selected.}{de:Kein Ordner ausgewählt.}"));
        return;
    }
    imported_theme_info info;
    std::string message;
    if (!product->import_theme_from_folder(folder, info, message)) {
        box(message);
        return;
    }
    // The dialogs above ran modal loops; the editor may have closed meanwhile.
    if (theme_menu) theme_menu->addEntry(new CMenuItem(info.name, static_cast<std::int32_t>(info.uid)));
    // The name comes from the imported folder: it goes in after the language
    // is chosen, so that braces in it cannot change the text.
    box(localize_inserting(
        host_language, "{en:Theme \"{1}\" imported successfully!}{de:Der Import der Theme \"{1}\" war erfolgreich! }",
        {info.name}));
    select_theme(info.uid);
    update_theme_display();
}

}  // namespace zt1
