#pragma once
#include <cstdint>
#include <string>

namespace VSTGUI {

// One file type of a file selector: a description for people ("Cube LUT")
// and the extension without its dot ("cube"); MIME type, Mac type and UTI
// are carried along for callers that set them.
class CFileExtension {
public:
    CFileExtension(std::string description, std::string extension, std::string mimeType = "", std::int32_t macType = 0,
                   std::string uti = "")
        : description_(std::move(description))
        , extension_(std::move(extension))
        , mimeType_(std::move(mimeType))
        , uti_(std::move(uti))
        , macType_(macType) {}

    const std::string& getDescription() const { return description_; }
    const std::string& getExtension() const { return extension_; }
    const std::string& getMimeType() const { return mimeType_; }
    const std::string& getUTI() const { return uti_; }
    std::int32_t getMacType() const { return macType_; }
    // "*.cube": how the type's files are matched.
    std::string getPattern() const { return "*." + extension_; }

    friend bool operator==(const CFileExtension& a, const CFileExtension& b) {
        return a.description_ == b.description_ && a.extension_ == b.extension_ && a.mimeType_ == b.mimeType_ &&
               a.uti_ == b.uti_ && a.macType_ == b.macType_;
    }

private:
    std::string description_;
    std::string extension_;
    std::string mimeType_;
    std::string uti_;
    std::int32_t macType_;
};

}  // namespace VSTGUI
