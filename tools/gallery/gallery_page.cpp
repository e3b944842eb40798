/*
 * Lays the gallery out section by section: the gallery_section constructor adds the heading and a
 * card behind the cells, then cell and cell_under add a caption and return the rectangle for the
 * control under it. x_, row_top_ and row_height_ record where the next cell goes and how tall the
 * current row is, which next_row uses to start a new row.
 */
#include "tools/gallery/gallery_page.h"

#include <algorithm>

#include "platform/vstgui/cfont_desc.h"
#include "platform/vstgui/ctext_label.h"

namespace zt1::tools {

using namespace VSTGUI;

namespace {

constexpr CCoord kHeadingHeight = 24;

void add_label(CViewContainer* page, const CRect& where, const std::string& text, CFontRef font, const CColor& colour)
{
    auto* label = new CTextLabel(where, text.c_str(), nullptr, kNoDrawStyle);
    label->setFont(font);
    label->setFontColor(colour);
    label->setHoriAlign(kLeftText);
    page->addView(label);
}

}  // namespace

gallery_section::gallery_section(CViewContainer* page, const std::string& title, const CRect& area)
    : page_(page), area_(area), x_(area.left + kGap), row_top_(area.top + kHeadingHeight + kGap)
{
    // Static so the font description outlives the labels that refer to it.
    static CFontDesc heading("Arial", 15, kBoldFace);
    add_label(page, CRect(area.left, area.top, area.right, area.top + kHeadingHeight), title, &heading,
              kGalleryHeading);
    // The card starts at area.top + 30, 14 points above the first caption.
    auto* card = new CViewContainer(CRect(area.left, area.top + kHeadingHeight + 6, area.right, area.bottom));
    card->setBackgroundColor(kGalleryCard);
    card->setMouseEnabled(false);
    page->addView(card);
}

CRect gallery_section::captioned(CCoord left, CCoord top, const std::string& caption, CCoord width, CCoord height)
{
    add_label(page_, CRect(left, top, left + width, top + kCaptionHeight), caption, kNormalFontSmall, kGalleryCaption);
    // The control starts 20 points below the caption's top.
    const CRect control(left, top + kCaptionHeight + kCaptionGap, left + width,
                        top + kCaptionHeight + kCaptionGap + height);
    // Measured from the row's top, so a control placed under another by cell_under deepens the
    // row; one 22-high cell gives a row height of 42.
    row_height_ = std::max(row_height_, control.bottom - row_top_);
    return control;
}

CRect gallery_section::cell(const std::string& caption, CCoord width, CCoord height)
{
    // Wraps only when the cell is not first in its row, so a cell wider than the area still goes
    // on its own row instead of wrapping for ever.
    if (x_ > area_.left + kGap && x_ + width > area_.right - kGap) next_row();
    const CRect control = captioned(x_, row_top_, caption, width, height);
    x_ += width + kGap;
    return control;
}

CRect gallery_section::cell_under(const CRect& above, const std::string& caption, CCoord width, CCoord height)
{
    // x_ is left as it is, so the next cell still follows the last one in the row.
    return captioned(above.left, above.bottom + kGap, caption, width, height);
}

void gallery_section::next_row()
{
    // The new row starts one gap below the tallest control of the last one.
    row_top_ += row_height_ + kGap;
    row_height_ = 0;
    x_ = area_.left + kGap;
}

}  // namespace zt1::tools
