/*
 * Builds two sections of stock kit controls: add_kit_controls fills rows of labels and text
 * fields, text buttons, sliders with a menu, composite views and bitmaps, while add_kit_dialogs
 * shows a message box and a file selector at their preferred sizes. Helpers load the editor's
 * pictures at their scale or draw bitmaps into offscreen contexts of the frame at scale 2.
 */
#include "tools/gallery/kit_gallery.h"

#include <vector>

#include "platform/vstgui/cauto_layout_container_view.h"
#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/cfont_desc.h"
#include "platform/vstgui/cgraphics_path.h"
#include "platform/vstgui/cnine_part_tiled_bitmap.h"
#include "platform/vstgui/coffscreen_context.h"
#include "platform/vstgui/coption_menu.h"
#include "platform/vstgui/cparam_display.h"
#include "platform/vstgui/cscroll_view.h"
#include "platform/vstgui/cslider.h"
#include "platform/vstgui/ctext_button.h"
#include "platform/vstgui/ctext_edit.h"
#include "platform/vstgui/ctext_label.h"
#include "platform/vstgui/cxy_pad.h"
#include "platform/vstgui/file_selector_view.h"
#include "platform/vstgui/message_box_view.h"
#include "tools/gallery/gallery_page.h"

namespace zt1::tools {

using namespace VSTGUI;

namespace {

// In the 660-point kit area four cells and three gaps, 620 points, end exactly at the right
// margin.
constexpr CCoord kCell = 140;

// One of the editor's pictures, at the scale factor it is drawn for.
SharedPointer<CBitmap> picture(const char* name, double scale)
{
    auto bitmap = makeOwned<CBitmap>(CResourceDescription(name));
    // The scale is set only when the platform bitmap exists; otherwise the bitmap is returned as
    // loaded.
    if (IPlatformBitmap* pixels = bitmap->getPlatformBitmap()) pixels->setScaleFactor(scale);
    return bitmap;
}

// The normal state of a 2 x 2 icon sheet (drawn at scale 2) as an icon of its own.
SharedPointer<CBitmap> sheet_icon(const char* name, CFrame* frame)
{
    SharedPointer<CBitmap> sheet = picture(name, 2);
    // Drawing the sheet into a rectangle of half its size shows only its top-left quarter.
    const CCoord w = sheet->getWidth() / 2, h = sheet->getHeight() / 2;
    SharedPointer<COffscreenContext> offscreen = COffscreenContext::create(frame, w, h, 2);
    // Without an offscreen context the whole sheet is used as the icon.
    if (!offscreen) return sheet;
    offscreen->beginDraw();
    sheet->draw(offscreen, CRect(0, 0, w, h));
    offscreen->endDraw();
    // shared keeps the bitmap alive after the offscreen context is released.
    return shared(offscreen->getBitmap());
}

// A framed tile with a dot in its middle, made for scale 2: stretched as nine
// parts, its round corners stay and the dots repeat over the middle, one
// every 8 points.
SharedPointer<CBitmap> nine_part_tile(CFrame* frame)
{
    // 6 + 8 + 6 gives a 20-point tile.
    constexpr CCoord kEdge = 6, kMiddle = 8, kSide = 2 * kEdge + kMiddle;
    SharedPointer<COffscreenContext> offscreen = COffscreenContext::create(frame, kSide, kSide, 2);
    // Without an offscreen context there is no tile.
    if (!offscreen) return nullptr;
    offscreen->beginDraw();
    offscreen->setDrawMode(kAntiAliasing | kNonIntegralMode);
    auto outline = makeOwned<CGraphicsPath>();
    // Inset by half a point so the 1-point outline falls wholly inside the bitmap.
    outline->addRoundRect(CRect(0.5, 0.5, kSide - 0.5, kSide - 0.5), 4.5);
    offscreen->setFillColor(CColor(62, 66, 76, 255));
    offscreen->drawGraphicsPath(outline, CDrawContext::kPathFilled);
    offscreen->setFrameColor(CColor(118, 126, 142, 255));
    offscreen->setLineWidth(1);
    offscreen->drawGraphicsPath(outline, CDrawContext::kPathStroked);
    offscreen->setFillColor(CColor(92, 98, 112, 255));
    // A dot 2 points across at the tile's centre, (10, 10).
    offscreen->drawEllipse(CRect(kSide / 2 - 1, kSide / 2 - 1, kSide / 2 + 1, kSide / 2 + 1), kDrawFilled);
    offscreen->endDraw();
    // The 6-point edges stay fixed and the 8-point middle holding the dot repeats.
    return makeOwned<CNinePartTiledBitmap>(offscreen->getBitmap()->getPlatformBitmap(),
                                           CNinePartTiledDescription(kEdge, kEdge, kEdge, kEdge));
}

// A view that shows a bitmap over its whole size.
CView* bitmap_view(const CRect& size, CBitmap* bitmap)
{
    auto* view = new CView(size);
    view->setBackground(bitmap);
    return view;
}

// Stacks its children from the top, each as wide as the container.
class stacked_layout : public CAutoLayoutContainerView {
public:
    using CAutoLayoutContainerView::CAutoLayoutContainerView;
    // Places children from y = 8 with 8 points between them, each keeping its height and spanning
    // 8 points in from either side; three 24-high buttons land at 8, 40 and 72.
    void layoutViews() override
    {
        CCoord y = 8;
        for (std::uint32_t i = 0; i < getNbViews(); ++i) {
            CView* child = getView(i);
            const CCoord h = child->getHeight();
            child->setViewSize(CRect(8, y, getWidth() - 8, y + h));
            y += h + 8;
        }
    }
};

// Creates a text button with no listener, no tag and the given value.
CTextButton* button(const CRect& size, const char* title, CTextButton::Style style, float value)
{
    auto* b = new CTextButton(size, nullptr, -1, title, style);
    b->setValue(value);
    return b;
}

}  // namespace

void add_kit_controls(CFrame* frame, const CRect& area)
{
    gallery_section s(frame, "UI kit", area);

    auto* label = new CTextLabel(s.cell("CTextLabel", kCell, 22), "Text label");
    frame->addView(label);
    auto* display = new CParamDisplay(s.cell("CParamDisplay", kCell, 22));
    display->setValue(0.42f);
    frame->addView(display);
    frame->addView(new CTextEdit(s.cell("CTextEdit", kCell, 22), nullptr, -1, "Editable text"));
    auto* rounded = new CTextEdit(s.cell("CTextEdit, round, left", kCell, 22), nullptr, -1, "Rounded field", nullptr,
                                  kRoundRectStyle);
    rounded->setHoriAlign(kLeftText);
    rounded->setTextInset(CPoint(6, 0));
    frame->addView(rounded);
    s.next_row();

    frame->addView(button(s.cell("CTextButton, kick", kCell, 24), "Kick", CTextButton::kKickStyle, 0));
    frame->addView(button(s.cell("CTextButton, on/off off", kCell, 24), "Off", CTextButton::kOnOffStyle, 0));
    frame->addView(button(s.cell("CTextButton, on/off on", kCell, 24), "On", CTextButton::kOnOffStyle, 1));
    CTextButton* with_icon = button(s.cell("CTextButton, icon", kCell, 24), "Import", CTextButton::kKickStyle, 0);
    with_icon->setIcon(sheet_icon("icon_load.png", frame));
    frame->addView(with_icon);
    s.next_row();

    // Without a handle bitmap 10 points are kept for the handle; a bitmap handle is centred
    // vertically in the row.
    const auto slider = [&](const char* caption, float value, CBitmap* handle, std::int32_t drawStyle) {
        const CRect r = s.cell(caption, kCell, 22);
        const CCoord handle_width = handle ? handle->getWidth() : 10;
        // Travels from the cell's left edge to its right edge less the handle.
        auto* sl = new CHorizontalSlider(r, nullptr, -1, static_cast<std::int32_t>(r.left),
                                         static_cast<std::int32_t>(r.right - handle_width), handle, nullptr);
        if (handle) sl->setOffsetHandle(CPoint(0, (r.getHeight() - handle->getHeight()) / 2));
        sl->setDrawStyle(drawStyle);
        sl->setValue(value);
        frame->addView(sl);
    };
    slider("CHorizontalSlider", 0.35f, nullptr, CSlider::kDrawBack | CSlider::kDrawFrame | CSlider::kDrawValue);
    slider("... value from centre", 0.75f, nullptr,
           CSlider::kDrawBack | CSlider::kDrawFrame | CSlider::kDrawValue | CSlider::kDrawValueFromCenter);
    SharedPointer<CBitmap> handle = picture("slider_handle.png", 2);
    slider("... handle bitmap", 0.6f, handle, CSlider::kDrawBack | CSlider::kDrawFrame);
    auto* menu = new COptionMenu(s.cell("COptionMenu", kCell, 22), nullptr, -1);
    // "-" is added as a separator; index 2 below selects "Warm evening".
    for (const char* title : {"Preset:", "-", "Warm evening", "Cold morning", "Neutral"}) menu->addEntry(title);
    menu->setCurrent(2);
    frame->addView(menu);
    s.next_row();

    auto* pad = new CXYPad(s.cell("CXYPad", kCell, kCell));
    // calculateValue packs the x and y values into the pad's single value.
    pad->setValue(CXYPad::calculateValue(0.3f, 0.6f));
    frame->addView(pad);

    // Nine numbered tiles in a container three times the view, scrolled inwards.
    auto* scroll = new CScrollView(s.cell("CScrollView, CScrollbar", kCell, kCell), CRect(0, 0, 300, 300),
                                   CScrollView::kHorizontalScrollbar | CScrollView::kVerticalScrollbar, 10);
    scroll->setBackgroundColor(kBlackCColor);
    static CFontDesc tile_font("Arial", 28, kBoldFace);
    for (int i = 0; i < 9; ++i) {
        const std::string number = std::to_string(i + 1);
        // Tile i goes to column i % 3 and row i / 3, so tile 6 (i = 5) sits at (200, 100).
        auto* tile = new CTextLabel(CRect(0, 0, 100, 100).offset(100 * (i % 3), 100 * (i / 3)), number.c_str(), nullptr,
                                    kNoFrame);
        // Alternating shades, with blue 14 higher than red and green.
        const auto shade = static_cast<std::uint8_t>((i % 2) ? 56 : 84);
        tile->setBackColor(CColor(shade, shade, static_cast<std::uint8_t>(shade + 14), 255));
        tile->setFontColor(CColor(200, 200, 200, 255));
        tile->setFont(&tile_font);
        scroll->addView(tile);
    }
    // Negative offsets move the content up and left by 80 points.
    scroll->setScrollOffset(CPoint(-80, -80));
    frame->addView(scroll);

    auto* stack = new stacked_layout(s.cell("CAutoLayoutContainerView", kCell, kCell));
    stack->setBackgroundColor(CColor(30, 30, 30, 255));
    frame->addView(stack);
    for (const char* title : {"First", "Second", "Third"})
        stack->addView(button(CRect(0, 0, 10, 24), title, CTextButton::kKickStyle, 0));

    CRect tall = s.cell("CVerticalSlider", kCell, kCell);
    // Narrowed to 24 points; the travel runs from the top to 10 points above the bottom.
    tall.setWidth(24);
    auto* vertical = new CVerticalSlider(tall, nullptr, -1, static_cast<std::int32_t>(tall.top),
                                         static_cast<std::int32_t>(tall.bottom - 10), nullptr, nullptr);
    vertical->setValue(0.65f);
    frame->addView(vertical);
    s.next_row();

    SharedPointer<CBitmap> logo = picture("logo_small.png", 2);
    // The cell takes the logo's own size.
    frame->addView(bitmap_view(s.cell("CBitmap", logo->getWidth(), logo->getHeight()), logo));
    // Two cells and the gap between them: 300 points.
    frame->addView(bitmap_view(s.cell("CNinePartTiledBitmap", 2 * kCell + CCoord(gallery_section::kGap), 60),
                               nine_part_tile(frame)));
}

void add_kit_dialogs(CFrame* frame, const CRect& area, const std::string& folder)
{
    gallery_section s(frame, "UI kit dialogs", area);
    const std::vector<MessageBoxView::Choice> choices{{1, "Replace"}, {2, "Cancel"}};
    const std::string caption = "Lumivex", text = "A preset named \"Warm evening\" exists already. Replace it?";
    // The cell is sized from the box's preferred size for this text and these choices.
    const CRect box = MessageBoxView::preferredSize(caption, text, choices, true);
    frame->addView(new MessageBoxView(s.cell("MessageBoxView", box.getWidth(), box.getHeight()), nullptr, caption, text,
                                      choices, true, 2));

    CNewFileSelector::Request request;
    request.style = CNewFileSelector::kSelectSaveFile;
    request.title = "Export LUT";
    // The folder comes from the caller, so the selector lists a real directory.
    request.initialDirectory = folder;
    request.defaultSaveName = "Warm evening.cube";
    request.extensions = {CFileExtension("Cube LUT", "cube"), CFileExtension("3DL LUT", "3dl")};
    // Index 0 of the list above, the Cube extension.
    request.defaultExtension = 0;
    request.frame = frame;
    // Sized like the message box, from the view's preferred size.
    const CRect selector = FileSelectorView::preferredSize();
    frame->addView(
        new FileSelectorView(s.cell("FileSelectorView", selector.getWidth(), selector.getHeight()), nullptr, request));
}

}  // namespace zt1::tools
