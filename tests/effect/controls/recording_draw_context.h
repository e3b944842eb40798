/*
 * Records each text, line, ellipse, rectangle, path and bitmap a view draws in public vectors that
 * a test can read afterwards. Each override first appends a record and then calls the base
 * CDrawContext method, so the drawing also lands on the context's own cairo image surface. Colour,
 * width, font and antialiasing are read from the context's getters at the moment of the call, so a
 * record shows whatever state the view set just before drawing.
 */
#pragma once
// A draw context that keeps a list of what a view drew (texts, lines,
// ellipses, paths and bitmaps, with the state they were drawn in) and also
// draws it on a surface of its own.
#include <cairo.h>

#include <string>
#include <vector>

#include "platform/vstgui/cdraw_context.h"
#include "platform/vstgui/iplatform_bitmap.h"

namespace lumivex_test {

class RecordingDrawContext : public VSTGUI::CDrawContext {
public:
    struct Text {
        std::string text;
        VSTGUI::CRect rect;
        VSTGUI::CHoriTxtAlign align;
        VSTGUI::CColor color;
        std::string font;
        VSTGUI::CCoord size;
    };
    struct Line {
        VSTGUI::CPoint start, end;
        VSTGUI::CCoord width;
        VSTGUI::CColor color;
        bool dashed;
    };
    struct Ellipse {
        VSTGUI::CRect rect;
        VSTGUI::CDrawStyle style;
        VSTGUI::CColor fill, frame;
        VSTGUI::CCoord width;
        bool antialiased;
    };
    struct Path {
        std::vector<VSTGUI::CGraphicsPath::Element> elements;
        PathDrawMode mode;
        VSTGUI::CColor color;  // fill, or frame when stroked
        VSTGUI::CCoord width;
        bool antialiased;
    };
    struct Picture {
        VSTGUI::IPlatformBitmap* bitmap;
        VSTGUI::CRect dest;
        VSTGUI::CPoint offset;
        float alpha;
    };
    struct Box {
        VSTGUI::CRect rect;
        VSTGUI::CDrawStyle style;
    };

    // The surface is width × scale by height × scale pixels, truncated to whole pixels; for
    // example, 100 × 50 points at scale 2 gives a 200 × 100 pixel surface.
    RecordingDrawContext(VSTGUI::CCoord width, VSTGUI::CCoord height, double scale = 1)
        : CDrawContext(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width * scale),
                                                  static_cast<int>(height * scale)),
                       scale)
    {
        cairo_surface_destroy(getSurface());  // the base holds its own reference
    }

    // Records are appended in call order and nothing here clears them, so a context reused for a
    // second draw still holds the first draw's entries.
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Ellipse> ellipses;
    std::vector<Path> paths;
    std::vector<Picture> pictures;
    std::vector<Box> rects;

    using CDrawContext::drawString;
    void drawString(const std::string& text, const VSTGUI::CRect& rect, VSTGUI::CHoriTxtAlign align,
                    bool antialias) override
    {
        const VSTGUI::CFontDesc* f = getFont();
        // With no font set, the record gets an empty name and size 0 rather than failing.
        texts.push_back({text, rect, align, getFontColor(), f ? f->getName() : "", f ? f->getSize() : 0});
        CDrawContext::drawString(text, rect, align, antialias);
    }
    void drawLines(const std::vector<std::pair<VSTGUI::CPoint, VSTGUI::CPoint>>& segments) override
    {
        // Each segment becomes its own Line entry sharing the current width and colour; dashed is
        // true whenever the line style has any dash lengths.
        for (const auto& [a, b] : segments)
            lines.push_back({a, b, getLineWidth(), getFrameColor(), !getLineStyle().dashLengths.empty()});
        CDrawContext::drawLines(segments);
    }
    void drawEllipse(const VSTGUI::CRect& rect, VSTGUI::CDrawStyle style) override
    {
        ellipses.push_back(
            {rect, style, getFillColor(), getFrameColor(), getLineWidth(), getDrawMode().antiAliasing()});
        CDrawContext::drawEllipse(rect, style);
    }
    void drawRect(const VSTGUI::CRect& rect, VSTGUI::CDrawStyle style) override
    {
        // Only the rectangle and style are kept, with no colours or width.
        rects.push_back({rect, style});
        CDrawContext::drawRect(rect, style);
    }
    void drawGraphicsPath(VSTGUI::CGraphicsPath* path, PathDrawMode mode) override
    {
        // A null path leaves no record but is still passed on to the base call.
        if (path)
            paths.push_back({path->elements(), mode, mode == kPathStroked ? getFrameColor() : getFillColor(),
                             getLineWidth(), getDrawMode().antiAliasing()});
        CDrawContext::drawGraphicsPath(path, mode);
    }
    void drawPlatformBitmap(VSTGUI::IPlatformBitmap* bitmap, const VSTGUI::CRect& dest, const VSTGUI::CPoint& offset,
                            float alpha) override
    {
        pictures.push_back({bitmap, dest, offset, alpha});
        CDrawContext::drawPlatformBitmap(bitmap, dest, offset, alpha);
    }
};

}  // namespace lumivex_test
