#pragma once
#include <cstdint>
#include <string>

#include "platform/vstgui/cbase_object.h"

namespace VSTGUI {

// One entry of an option menu: a title (UTF-8), a tag for the program and
// flags. Separators, titles and disabled entries cannot be chosen.
class CMenuItem : public CBaseObject {
public:
    enum Flags : std::int32_t {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kChecked = 1 << 3,
        kTitle = 1 << 4,
        kSeparator = 1 << 5,
    };

    explicit CMenuItem(const std::string& title, std::int32_t tag = -1, std::int32_t flags = kNoFlags)
        : title_(title), tag_(tag), flags_(flags) {}
    CMenuItem(const CMenuItem& other) = default;

    void setTitle(const std::string& title) { title_ = title; }
    const std::string& getTitle() const { return title_; }
    void setTag(std::int32_t tag) { tag_ = tag; }
    std::int32_t getTag() const { return tag_; }
    std::int32_t getFlags() const { return flags_; }

    void setEnabled(bool enabled) { set(kDisabled, !enabled); }
    bool isEnabled() const { return !(flags_ & kDisabled); }
    void setChecked(bool checked) { set(kChecked, checked); }
    bool isChecked() const { return (flags_ & kChecked) != 0; }
    void setIsTitle(bool title) { set(kTitle, title); }
    bool isTitle() const { return (flags_ & kTitle) != 0; }
    void setIsSeparator(bool separator) { set(kSeparator, separator); }
    bool isSeparator() const { return (flags_ & kSeparator) != 0; }
    // Whether the user can choose it.
    bool isSelectable() const { return !(flags_ & (kDisabled | kTitle | kSeparator)); }

private:
    void set(std::int32_t flag, bool on) { flags_ = on ? (flags_ | flag) : (flags_ & ~flag); }

    std::string title_;
    std::int32_t tag_;
    std::int32_t flags_;
};

}  // namespace VSTGUI
