#pragma once
#include "platform/vstgui/iplatform_frame.h"

namespace VSTGUI {

// The kit's platform side of a frame: it keeps the generic option menu's theme.
class PlatformFrame final : public IPlatformFrame {
public:
    void setupGenericOptionMenu(bool use, GenericOptionMenuTheme* theme = nullptr) override {
        optionMenuTheme_ = use && theme ? *theme : GenericOptionMenuTheme();
    }
    const GenericOptionMenuTheme& getGenericOptionMenuTheme() const override { return optionMenuTheme_; }

private:
    GenericOptionMenuTheme optionMenuTheme_;
};

}  // namespace VSTGUI
