/*
 * Shows a view's tooltip attribute in a box near the pointer once the pointer has rested on that
 * view for the delay. The frame reports each move to onMouseOver, which restarts a timer; the
 * timer's callback stops it and calls show, which reads the text, sizes and places the box in
 * frame points and invalidates it. text_ doubles as the visible flag: hide clears it and
 * invalidates the old bounds, and draw paints only while it is set. suppressed_ keeps the box away
 * after a press until the pointer reaches another view.
 */
#include "platform/vstgui/ctooltip_support.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/cframe.h"
#include "platform/vstgui/font_faces.h"
#include "platform/vstgui/view_attribute.h"

namespace VSTGUI {

namespace {
constexpr CColor kTipBack{30, 30, 30, 240};
constexpr CColor kTipFrame{100, 100, 100, 255};
constexpr CColor kTipText{220, 220, 220, 255};
constexpr CCoord kPadding = 5;
constexpr CCoord kLineHeight = 14;
// Below and a little right of the pointer's tip.
constexpr CPoint kOffset{4, 20};

// A trailing newline yields a final empty line, and empty text yields one empty line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}
}  // namespace

CTooltipSupport::CTooltipSupport(CFrame* frame, std::uint32_t delayMs) : frame_(frame), delay_(delayMs) {
    // Stopping inside the callback makes each start produce at most one show; the delay is at
    // least 1 ms.
    timer_ = makeOwned<CVSTGUITimer>(
        [this](CVSTGUITimer* t) {
            t->stop();
            show();
        },
        std::max<std::uint32_t>(1, delay_), false);
}

// The callback captures this, so the timer is stopped here.
CTooltipSupport::~CTooltipSupport() { timer_->stop(); }

std::string CTooltipSupport::tooltipOf(const CView* view) {
    std::uint32_t size = 0;
    if (!view || !view->getAttributeSize(kCViewTooltipAttribute, size) || size == 0) return {};
    std::string text(size, '\0');
    // The buffer is exactly the attribute's size, which getAttribute needs.
    if (!view->getAttribute(kCViewTooltipAttribute, size, text.data(), size)) return {};
    // The attribute carries its terminating zero.
    text.resize(std::min<std::size_t>(text.find('\0'), size));
    return text;
}

void CTooltipSupport::onMouseOver(CView* view, const CPoint& where) {
    // The position is stored on every move so the box appears where the pointer last rested.
    where_ = where;
    if (view != view_) {
        // Reaching another view, or none, hides the box and lifts the suppression.
        hide();
        view_ = view;
        suppressed_ = false;
    }
    if (isVisible() || suppressed_) return;
    // The pointer has to rest for the whole delay.
    timer_->stop();
    if (view_ && !tooltipOf(view_).empty()) timer_->start();
}

void CTooltipSupport::onMouseDown() {
    hide();
    suppressed_ = true;
}

void CTooltipSupport::onViewRemoved(CView* view) {
    if (view != view_) return;
    hide();
    view_ = nullptr;
}

void CTooltipSupport::hide() {
    // Stopping the timer here also cancels a show still waiting for its delay.
    timer_->stop();
    if (!isVisible()) return;
    text_.clear();
    frame_->invalidRect(bounds_);
}

void CTooltipSupport::show() {
    text_ = tooltipOf(view_);
    if (text_.empty()) return;
    CCoord width = 0;
    const auto lines = linesOf(text_);
    for (const auto& line : lines) width = std::max(width, measureStringWidth(*kNormalFontSmall, line));
    const CRect frameSize = frame_->getViewSize();
    // Height is lines times 14 plus padding less 2; two lines give 2 * 14 + 10 - 2 = 36.
    CRect box(0, 0, std::ceil(width) + 2 * kPadding, lines.size() * kLineHeight + 2 * kPadding - 2);
    box.offset(std::floor(where_.x + kOffset.x), std::floor(where_.y + kOffset.y));
    // Inside the frame, above the pointer when there is no room below.
    if (box.right > frameSize.right) box.offset(frameSize.right - box.right, 0);
    // A box past the frame's bottom is moved to end 4 points above the pointer.
    if (box.bottom > frameSize.bottom) box.offset(0, std::floor(where_.y) - 4 - box.bottom);
    // Left and top are clamped last, so they win when the box is larger than the frame.
    if (box.left < 0) box.offset(-box.left, 0);
    if (box.top < 0) box.offset(0, -box.top);
    bounds_ = box;
    frame_->invalidRect(bounds_);
}

void CTooltipSupport::draw(CDrawContext* context) {
    if (!isVisible()) return;
    context->saveGlobalState();
    context->setDrawMode(kAliasing);
    context->setFillColor(kTipBack);
    context->setFrameColor(kTipFrame);
    context->setLineWidth(1);
    context->drawRect(bounds_, kDrawFilledAndStroked);
    context->setFont(kNormalFontSmall);
    context->setFontColor(kTipText);
    CRect line(bounds_.left + kPadding, bounds_.top + kPadding - 1, bounds_.right - kPadding,
               bounds_.top + kPadding - 1 + kLineHeight);
    for (const auto& text : linesOf(text_)) {
        context->drawString(text, line, kLeftText);
        line.offset(0, kLineHeight);
    }
    context->restoreGlobalState();
}

}  // namespace VSTGUI
