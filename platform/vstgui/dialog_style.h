#pragma once
#include <string>

#include "platform/vstgui/ccolor.h"
#include "platform/vstgui/cfont_desc.h"
#include "platform/vstgui/crect.h"

namespace VSTGUI {

class CDrawContext;
class CTextButton;
class CTextEdit;

// The look that the kit's dialogs share: the editor's flat dark greys with
// light-grey text and its green as the one accent.
struct DialogStyle {
    static constexpr CColor kBackground{47, 47, 47, 255};
    // Title strip, lists and fields: a shade darker than the background.
    static constexpr CColor kWell{33, 33, 33, 255};
    static constexpr CColor kLine{70, 70, 70, 255};
    static constexpr CColor kText{200, 200, 200, 255};
    static constexpr CColor kStrongText{235, 235, 235, 255};
    static constexpr CColor kDimText{135, 135, 135, 255};
    static constexpr CColor kAccent{26, 186, 0, 255};
    static constexpr CColor kSelection{66, 66, 66, 255};
    static constexpr CColor kWarning{232, 168, 36, 255};

    static constexpr CCoord kTitleHeight = 32;
    static constexpr CCoord kMargin = 16;
    static constexpr CCoord kButtonHeight = 26;
    static constexpr CCoord kButtonWidth = 88;

    // Arial 12 for text, bold 13 for titles; they live as long as the process.
    static CFontRef textFont();
    static CFontRef titleFont();

    // The strip along the top of a dialog with its title.
    static void drawTitleStrip(CDrawContext* context, const CRect& strip, const std::string& title);
    // Buttons and text fields of the dialogs; a default button (the one
    // Enter chooses) wears the accent.
    static void styleButton(CTextButton* button, bool isDefault);
    static void styleField(CTextEdit* field);
    // A button wide enough for its title.
    static CCoord buttonWidth(const std::string& title);
};

}  // namespace VSTGUI
