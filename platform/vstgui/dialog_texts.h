#pragma once
#include <string>

namespace VSTGUI {

// The words of the kit's own dialogs, in German when the thread's locale is
// German and in English otherwise, as a system dialog follows the system.
struct DialogTexts {
    static bool german();
    static std::string open();
    static std::string save();
    static std::string selectFolder();
    static std::string cancel();
    static std::string fileName();
    static std::string fileType();
    static std::string parentFolder();
    static std::string emptyFolder();
    static std::string unreadableFolder();
    // The question before a save replaces a file.
    static std::string replaceFile(const std::string& name);
};

}  // namespace VSTGUI
