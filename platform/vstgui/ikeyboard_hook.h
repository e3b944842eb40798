#pragma once
#include <cstdint>

#include "platform/vstgui/vst_key_code.h"

namespace VSTGUI {

class CFrame;

// Sees every key of a frame before the focus view does. Answers 1 when it
// used the key, -1 to pass it on.
class IKeyboardHook {
public:
    virtual ~IKeyboardHook() = default;
    virtual std::int32_t onKeyDown(const VstKeyCode& code, CFrame* frame) = 0;
    virtual std::int32_t onKeyUp(const VstKeyCode& code, CFrame* frame) = 0;
};

}  // namespace VSTGUI
