/*
 * Holds the English and German texts shown when a theme folder import is refused.
 * theme_import_failure numbers each refusal, and theme_import_messages is indexed by that number,
 * so a failure reaches its texts with a single array lookup.
 */
#pragma once
// The English and German texts with which a theme folder import is refused;
// {0} stands for the value each one names.

#include <array>

namespace zt1 {

// One refusal in both languages; the two texts carry the same {0} placeholders.
struct theme_import_message {
    const char* english;
    const char* german;
};

// Values run from 1 to 11 with no gaps, because each one is used directly as an index into
// theme_import_messages.
enum theme_import_failure : int {
    import_json_not_opened = 1,
    import_json_not_read = 2,
    import_json_malformed = 3,  // {0}: the parser's error code
    import_name_missing = 4,
    import_version_missing = 5,
    import_version_too_small = 6,
    import_uid_not_hex = 7,  // {0}: the uid text
    import_uid_missing = 8,
    import_background_not_read = 9,  // {0}: the joined path
    import_lut_not_loaded = 10,      // {0}: the file name as written
    import_not_self_consistent = 11,
};

// Twelve entries are the largest failure value (11) plus one. Entry 0 belongs to no failure, so
// entry n holds the texts of failure n.
inline constexpr std::array<theme_import_message, 12> theme_import_messages = {{
    {"", ""},
    {"Failed to open or read file '{0}'", "Fehler beim Öffnen oder beim Lesen der Datei '{0}'"},
    {"Failed to open or read file '{0}'\n",
     "Die Datei '{0}' konnte nicht gefunden, nicht geöffnet oder nicht gelesen werden.\n"},
    {"The file 'theme.json' file may have formatting errors (code {0}).",
     "Die Datei 'theme.json' ist eventuell nicht korrekt formatiert (Fehlercode {0})."},
    {"Need to specify theme name (\"name\": \"myname\") in theme.json root.",
     "Der Name der Theme muss als \"name\": \"myname\" in der Datei theme.json in der obersten JSON-Ebene stehen."},
    {"Need to specify theme version (\"version\": N) in theme.json root.",
     "Die Version der Theme muss als \"version\": N (ganze Zah) in der Datei theme.json in der obersten JSON-Ebene "
     "stehen."},
    {"Theme version must be greater equal 1.", "Die Version der Theme muss größer oder gleich 1 sein."},
    {"Cannot understand specified \"uid\" ('{0}') as hexidecimal.",
     "Die \"uid\" muss hexidezimal sein (es wurde {0} angegeben)."},
    {"If theme version is greater then 1, need to specify the \"uid\" of an existing theme that is to be modified.",
     "Wenn die Version der Theme größer als 1 sein soll, muss auch die \"uid\" einer vorhandenen Theme angegeben "
     "sein."},
    {"Failed to open or read file '{0}'.",
     "Die Datei '{0}' konnte nicht gefunden, nicht geöffnet oder nicht gelesen werden."},
    {"Failed to load LUT from file or resource '{0}'.",
     "Fehler beim Laden einer LUT aus der Datei oder Ressource'{0}'."},
    {"Theme is not self-consistent. Please check the angle values.",
     "Die Theme ist nicht schlüssig. Überprüfen Sie bitte die Winkelzahlen."},
}};

}  // namespace zt1
