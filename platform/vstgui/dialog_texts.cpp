/*
 * Returns each dialog text in English or German, deciding anew on every call from the calling
 * thread's locale. Each accessor hands both wordings to a local chooser, so nothing is cached and
 * a change of thread locale shows on the next call.
 */
#include "platform/vstgui/dialog_texts.h"

#include "platform/win32/threads.h"
#include "platform/win32/win_types.h"

namespace VSTGUI {

namespace {
std::string pick(bool german, const char* en, const char* de) { return german ? de : en; }
}  // namespace

// Compares the primary language of the thread locale, not the system's or the user's, so texts
// follow whatever locale the calling thread has at that moment.
bool DialogTexts::german() { return PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())) == 7; }

std::string DialogTexts::open() { return pick(german(), "Open", "Öffnen"); }
std::string DialogTexts::save() { return pick(german(), "Save", "Speichern"); }
std::string DialogTexts::selectFolder() { return pick(german(), "Select Folder", "Ordner auswählen"); }
std::string DialogTexts::cancel() { return pick(german(), "Cancel", "Abbrechen"); }
std::string DialogTexts::fileName() { return pick(german(), "Name", "Name"); }
std::string DialogTexts::fileType() { return pick(german(), "Type", "Typ"); }
std::string DialogTexts::parentFolder() { return pick(german(), "Parent folder", "Übergeordneter Ordner"); }
std::string DialogTexts::emptyFolder() { return pick(german(), "This folder is empty.", "Dieser Ordner ist leer."); }
std::string DialogTexts::unreadableFolder() {
    return pick(german(), "This folder cannot be read.", "Dieser Ordner kann nicht gelesen werden.");
}

// The name is inserted as given, and each language gets its own pair of quotation marks around it.
std::string DialogTexts::replaceFile(const std::string& name) {
    return german() ? "„" + name + "“ ist bereits vorhanden. Möchten Sie die Datei ersetzen?"
                    : "“" + name + "” already exists. Do you want to replace it?";
}

}  // namespace VSTGUI
