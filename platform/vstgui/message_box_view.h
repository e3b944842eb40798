#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vstgui/dialog_content_view.h"

namespace VSTGUI {

class CTextButton;

// The content of a message box that the kit draws: the caption in the title
// strip, a warning sign, the text wrapped to the box and one button per
// choice, left to right. The marked button (the first at the start, with
// the accent) is chosen by Enter; Left, Right and Tab move the mark; Escape
// gives the cancel choice. A choice ends the dialog with its id.
class MessageBoxView : public DialogContentView {
public:
    struct Choice {
        std::int32_t id = 0;
        std::string label;
    };

    // The size that the text and the choices need.
    static CRect preferredSize(const std::string& caption, const std::string& text, const std::vector<Choice>& choices,
                               bool warning);

    MessageBoxView(const CRect& size, CModalDialog* dialog, std::string caption, std::string text,
                   std::vector<Choice> choices, bool warning, std::int32_t cancelId);

    CTextButton* getButton(std::size_t index) const { return index < buttons_.size() ? buttons_[index] : nullptr; }
    std::size_t getMarked() const { return marked_; }
    const std::vector<std::string>& getLines() const { return lines_; }

    void drawBackgroundRect(CDrawContext* context, const CRect& rect) override;
    void valueChanged(CControl* control) override;
    std::int32_t onKeyDown(const VstKeyCode& code, CFrame* frame) override;

private:
    void mark(std::size_t index);

    std::vector<std::string> lines_;
    CCoord textLeft_ = 0;
    CCoord bodyTop_ = 0;
    std::vector<Choice> choices_;
    std::vector<CTextButton*> buttons_;
    bool warning_;
    std::int32_t cancelId_;
    std::size_t marked_ = 0;
};

}  // namespace VSTGUI
