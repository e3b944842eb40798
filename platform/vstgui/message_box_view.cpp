/*
 * Lays out and draws a message box's body and turns button clicks and keys into the dialog's
 * result. layoutFor is the one place that wraps the text and derives every coordinate, so
 * preferredSize and the constructor agree on the box's size. The constructor adds one button per
 * choice, tagged with its index; valueChanged and onKeyDown both end the dialog with a choice id.
 */
#include "platform/vstgui/message_box_view.h"

#include <algorithm>
#include <cmath>

#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/ctext_button.h"
#include "platform/vstgui/dialog_glyphs.h"
#include "platform/vstgui/dialog_style.h"
#include "platform/vstgui/font_faces.h"
#include "platform/vstgui/text_wrap.h"

namespace VSTGUI {

namespace {

constexpr CCoord kMinWidth = 340;
constexpr CCoord kMaxTextWidth = 420;
constexpr CCoord kIcon = 32;
constexpr CCoord kIconGap = 14;
constexpr CCoord kLineHeight = 18;
constexpr CCoord kButtonGap = 8;
constexpr std::size_t kMaxLines = 24;

struct Layout {
    CCoord width = 0, height = 0;
    CCoord textLeft = 0, bodyTop = 0, buttonsTop = 0;
    std::vector<std::string> lines;
};

Layout layoutFor(const std::string& caption, const std::string& text,
                 const std::vector<MessageBoxView::Choice>& choices, bool warning) {
    Layout l;
    const CFontDesc& font = *DialogStyle::textFont();
    l.lines = wrapText(font, text, kMaxTextWidth);
    // Text past kMaxLines is cut and the last kept line gets an ellipsis, so a long message never
    // grows the box beyond 24 rows.
    if (l.lines.size() > kMaxLines) {
        l.lines.resize(kMaxLines);
        l.lines.back() += " …";
    }
    CCoord textWidth = 0;
    for (const auto& line : l.lines) textWidth = std::max(textWidth, measureStringWidth(font, line));
    CCoord buttons = 0;
    for (const auto& c : choices) buttons += DialogStyle::buttonWidth(c.label) + kButtonGap;
    const CCoord m = DialogStyle::kMargin;
    l.textLeft = m + (warning ? kIcon + kIconGap : 0);
    const CCoord captionWidth = measureStringWidth(*DialogStyle::titleFont(), caption) + 2 * m;
    // The width is the largest of the minimum, the text beside the optional icon, the button row
    // without its trailing gap, and the caption, rounded up to whole units; two 80-wide buttons
    // need 168 plus twice the margin.
    l.width = std::ceil(std::max({kMinWidth, l.textLeft + textWidth + m, buttons - kButtonGap + 2 * m, captionWidth}));
    l.bodyTop = DialogStyle::kTitleHeight + 18;
    const CCoord textHeight = static_cast<CCoord>(l.lines.size()) * kLineHeight;
    // The body is at least as tall as the icon when one is shown, so short text does not crowd the
    // sign.
    const CCoord bodyHeight = std::max(warning ? kIcon : 0, textHeight);
    l.buttonsTop = l.bodyTop + bodyHeight + 22;
    l.height = l.buttonsTop + DialogStyle::kButtonHeight + m;
    return l;
}

}  // namespace

CRect MessageBoxView::preferredSize(const std::string& caption, const std::string& text,
                                    const std::vector<Choice>& choices, bool warning) {
    const Layout l = layoutFor(caption, text, choices, warning);
    return CRect(0, 0, l.width, l.height);
}

MessageBoxView::MessageBoxView(const CRect& size, CModalDialog* dialog, std::string caption, std::string text,
                               std::vector<Choice> choices, bool warning, std::int32_t cancelId)
    : DialogContentView(size, dialog, std::move(caption))
    , choices_(std::move(choices))
    , warning_(warning)
    , cancelId_(cancelId) {
    const Layout l = layoutFor(getTitle(), text, choices_, warning_);
    lines_ = l.lines;
    textLeft_ = l.textLeft;
    bodyTop_ = l.bodyTop;
    // Right-aligned, in the order given.
    CCoord x = size.getWidth() - DialogStyle::kMargin;
    std::vector<CRect> places(choices_.size());
    // Walks the choices backwards from the right margin, so the last choice sits rightmost and the
    // row keeps the given order.
    for (std::size_t i = choices_.size(); i-- > 0;) {
        const CCoord w = DialogStyle::buttonWidth(choices_[i].label);
        places[i] = CRect(x - w, l.buttonsTop, x, l.buttonsTop + DialogStyle::kButtonHeight);
        x -= w + kButtonGap;
    }
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        // The tag is the choice's index, which valueChanged uses to find the id.
        auto* button = new CTextButton(places[i], this, static_cast<std::int32_t>(i), choices_[i].label.c_str());
        // Only the first button starts with the accent, matching marked_ starting at 0.
        DialogStyle::styleButton(button, i == 0);
        buttons_.push_back(button);
        addView(button);
    }
}

void MessageBoxView::drawBackgroundRect(CDrawContext* context, const CRect& rect) {
    DialogContentView::drawBackgroundRect(context, rect);
    const CRect v = getViewSize();
    const CCoord textHeight = static_cast<CCoord>(lines_.size()) * kLineHeight;
    const CCoord bodyHeight = std::max(warning_ ? kIcon : 0, textHeight);
    if (warning_) {
        DialogGlyphs::warning(context,
                              CRect(v.left + DialogStyle::kMargin, v.top + bodyTop_,
                                    v.left + DialogStyle::kMargin + kIcon, v.top + bodyTop_ + kIcon),
                              DialogStyle::kWarning, DialogStyle::kBackground);
    }
    context->setFont(DialogStyle::textFont());
    context->setFontColor(DialogStyle::kText);
    // One 18-high line beside the 32-high sign starts 7 below bodyTop_, centred on the icon.
    CCoord y = v.top + bodyTop_ + (bodyHeight - textHeight) / 2;
    for (const auto& line : lines_) {
        context->drawString(line, CRect(v.left + textLeft_, y, v.right - DialogStyle::kMargin, y + kLineHeight),
                            kLeftText);
        y += kLineHeight;
    }
}

void MessageBoxView::valueChanged(CControl* control) {
    const auto index = static_cast<std::size_t>(control->getTag());
    // Tags outside the choices end nothing.
    if (index < choices_.size()) endDialog(choices_[index].id);
}

void MessageBoxView::mark(std::size_t index) {
    if (buttons_.empty()) return;
    // The modulo wraps the mark; callers step left by adding size minus 1, so with 3 buttons mark
    // 0 becomes (0+2)%3=2 without unsigned underflow.
    marked_ = index % buttons_.size();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        DialogStyle::styleButton(buttons_[i], i == marked_);
        buttons_[i]->invalid();
    }
}

std::int32_t MessageBoxView::onKeyDown(const VstKeyCode& code, CFrame*) {
    switch (code.virt) {
    case VKEY_RETURN:
    case VKEY_ENTER:
        if (marked_ < choices_.size()) endDialog(choices_[marked_].id);
        return 1;
    case VKEY_ESCAPE: endDialog(cancelId_); return 1;
    case VKEY_LEFT: mark(marked_ + buttons_.size() - 1); return 1;
    case VKEY_RIGHT: mark(marked_ + 1); return 1;
    case VKEY_TAB: mark(code.modifier & MODIFIER_SHIFT ? marked_ + buttons_.size() - 1 : marked_ + 1); return 1;
    // Other keys return -1 so they are passed on.
    default: return -1;
    }
}

}  // namespace VSTGUI
