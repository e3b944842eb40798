/*
 * Packs one mouse event's buttons and modifier keys into a single int32 bit set, and CButtonState
 * wraps that set with masks and tests that keep buttons apart from modifiers.
 */
#pragma once
#include <cstdint>

namespace VSTGUI {

// Mouse buttons and keyboard modifiers of one mouse event, as bits.
enum CButton : std::int32_t {
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
    kApple = 1 << 7,
    // Bit 10 lies outside both masks, so only isDoubleClick, operator() and operator& can see it.
    kDoubleClick = 1 << 10,
};

class CButtonState {
public:
    constexpr CButtonState(std::int32_t state = 0) : state_(state) {}

    constexpr std::int32_t getButtonState() const { return state_ & kButtonMask; }
    // Buttons and the double-click bit drop out here: kLButton|kShift is 2|16 = 18, and this
    // returns 16.
    constexpr std::int32_t getModifierState() const { return state_ & kModifierMask; }
    constexpr bool isLeftButton() const { return (state_ & kLButton) != 0; }
    constexpr bool isRightButton() const { return (state_ & kRButton) != 0; }
    constexpr bool isDoubleClick() const { return (state_ & kDoubleClick) != 0; }
    constexpr std::int32_t operator()() const { return state_; }
    constexpr std::int32_t operator&(std::int32_t bits) const { return state_ & bits; }
    constexpr std::int32_t operator|(std::int32_t bits) const { return state_ | bits; }
    CButtonState& operator|=(std::int32_t bits) {
        state_ |= bits;
        return *this;
    }
    constexpr bool operator==(const CButtonState& o) const { return state_ == o.state_; }

    static constexpr std::int32_t kButtonMask = kLButton | kMButton | kRButton;
    static constexpr std::int32_t kModifierMask = kShift | kControl | kAlt | kApple;

private:
    std::int32_t state_;
};

}  // namespace VSTGUI
