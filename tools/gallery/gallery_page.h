#pragma once
// The gallery's page: a dark panel of sections, each control under a caption
// that names it. Sections fill cells left to right, then row by row.
#include <string>

#include "platform/vstgui/ccolor.h"
#include "platform/vstgui/crect.h"
#include "platform/vstgui/cview_container.h"

namespace zt1::tools {

inline constexpr VSTGUI::CColor kGalleryPage{47, 47, 47, 255};
inline constexpr VSTGUI::CColor kGalleryCard{38, 38, 38, 255};
inline constexpr VSTGUI::CColor kGalleryHeading{235, 235, 235, 255};
inline constexpr VSTGUI::CColor kGalleryCaption{150, 150, 150, 255};

// Height of a caption line and the gap to the control below it.
inline constexpr VSTGUI::CCoord kCaptionHeight = 16;
inline constexpr VSTGUI::CCoord kCaptionGap = 4;

// A section: its heading across the top of `area`, then a card behind its
// cells; cells go left to right and wrap to a new row.
class gallery_section {
public:
    gallery_section(VSTGUI::CViewContainer* page, const std::string& title, const VSTGUI::CRect& area);

    // The rectangle of a control of that size under a caption of `caption`,
    // placed in the next cell; the caption is added to the page.
    VSTGUI::CRect cell(const std::string& caption, VSTGUI::CCoord width, VSTGUI::CCoord height);
    // The same, left-aligned under the cell `above` (a column within the row);
    // the row grows to hold it.
    VSTGUI::CRect cell_under(const VSTGUI::CRect& above, const std::string& caption, VSTGUI::CCoord width,
                             VSTGUI::CCoord height);
    // Ends the row: the next cell starts a new one.
    void next_row();
    VSTGUI::CViewContainer* page() const { return page_; }
    // Where the cells have reached (the bottom of the lowest).
    VSTGUI::CCoord bottom() const { return row_top_ + row_height_; }

    static constexpr VSTGUI::CCoord kGap = 20;

private:
    // A caption at (left, top) and the control's rectangle under it.
    VSTGUI::CRect captioned(VSTGUI::CCoord left, VSTGUI::CCoord top, const std::string& caption, VSTGUI::CCoord width,
                            VSTGUI::CCoord height);

    VSTGUI::CViewContainer* page_;
    VSTGUI::CRect area_;
    VSTGUI::CCoord x_;
    VSTGUI::CCoord row_top_;
    VSTGUI::CCoord row_height_ = 0;
};

}  // namespace zt1::tools
