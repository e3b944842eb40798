#pragma once
#include <cstdint>
#include <string>

#include "platform/vstgui/cbase_object.h"
#include "platform/vstgui/cpoint.h"

namespace VSTGUI {

enum CTxtFace : std::int32_t {
    kNormalFace = 0,
    kBoldFace = 1 << 1,
    kItalicFace = 1 << 2,
    kUnderlineFace = 1 << 3,
};

// A font by family name, size in points and face bits; the system's font
// matching picks the closest installed face.
class CFontDesc : public CBaseObject {
public:
    CFontDesc(std::string name = "Arial", CCoord size = 12, std::int32_t style = kNormalFace)
        : name_(std::move(name)), size_(size), style_(style) {}

    const std::string& getName() const { return name_; }
    CCoord getSize() const { return size_; }
    std::int32_t getStyle() const { return style_; }
    void setName(std::string name) { name_ = std::move(name); }
    void setSize(CCoord size) { size_ = size; }
    void setStyle(std::int32_t style) { style_ = style; }

private:
    std::string name_;
    CCoord size_;
    std::int32_t style_;
};

using CFontRef = CFontDesc*;

// Process-wide fonts; they live as long as the program.
extern const CFontRef kSystemFont;
extern const CFontRef kNormalFontBig;
extern const CFontRef kNormalFont;
extern const CFontRef kNormalFontSmall;

}  // namespace VSTGUI
