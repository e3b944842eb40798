#pragma once
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vstgui/cbase_object.h"
#include "platform/vstgui/ccolor.h"
#include "platform/vstgui/cfont_desc.h"
#include "platform/vstgui/cgraphics_path.h"
#include "platform/vstgui/cgraphics_transform.h"
#include "platform/vstgui/crect.h"
#include "platform/vstgui/shared_pointer.h"

namespace VSTGUI {

class CBitmap;
class IPlatformBitmap;

enum CDrawStyle {
    kDrawStroked = 0,
    kDrawFilled,
    kDrawFilledAndStroked,
};

enum CHoriTxtAlign {
    kLeftText = 0,
    kCenterText,
    kRightText,
};

enum CDrawModeFlags : std::uint32_t {
    kAliasing = 0,
    kAntiAliasing = 1,
    // Without it, rectangles snap to whole pixels and thin lines to pixel centres.
    kNonIntegralMode = 0x80000000u,
};

class CDrawMode {
public:
    constexpr CDrawMode(std::uint32_t mode = kAliasing) : mode_(mode) {}
    constexpr bool antiAliasing() const { return (mode_ & kAntiAliasing) != 0; }
    constexpr bool integralMode() const { return (mode_ & kNonIntegralMode) == 0; }
    constexpr std::uint32_t operator()() const { return mode_; }
    constexpr bool operator==(const CDrawMode& o) const { return mode_ == o.mode_; }

private:
    std::uint32_t mode_;
};

struct CLineStyle {
    enum LineCap { kLineCapButt = 0, kLineCapRound, kLineCapSquare };
    enum LineJoin { kLineJoinMiter = 0, kLineJoinRound, kLineJoinBevel };

    LineCap lineCap = kLineCapButt;
    LineJoin lineJoin = kLineJoinMiter;
    CCoord dashPhase = 0;
    // Alternating on and off lengths in multiples of the line width; empty is solid.
    std::vector<CCoord> dashLengths;
};

inline const CLineStyle kLineSolid{};
inline const CLineStyle kLineOnOffDash{CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0, {1, 1}};

// Drawing on a cairo surface in points. The base transform maps points to the
// surface's pixels (the frame's zoom or an offscreen's scale factor); views
// push translations on top of it. All state lives here, not in cairo, so that
// save and restore always pair.
class CDrawContext : public CBaseObject {
public:
    enum PathDrawMode { kPathFilled = 0, kPathFilledEvenOdd, kPathStroked };

    // Draws on `surface` (which gains a reference) with `scaleFactor` pixels per point.
    CDrawContext(cairo_surface_t* surface, double scaleFactor);
    ~CDrawContext() override;
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    virtual void beginDraw() {}
    virtual void endDraw();

    void saveGlobalState();
    void restoreGlobalState();

    void setFrameColor(const CColor& c) { state_.frameColor = c; }
    CColor getFrameColor() const { return state_.frameColor; }
    void setFillColor(const CColor& c) { state_.fillColor = c; }
    CColor getFillColor() const { return state_.fillColor; }
    void setFontColor(const CColor& c) { state_.fontColor = c; }
    CColor getFontColor() const { return state_.fontColor; }
    void setLineWidth(CCoord w) { state_.lineWidth = w; }
    CCoord getLineWidth() const { return state_.lineWidth; }
    void setLineStyle(const CLineStyle& s) { state_.lineStyle = s; }
    const CLineStyle& getLineStyle() const { return state_.lineStyle; }
    void setDrawMode(CDrawMode mode) { state_.drawMode = mode; }
    CDrawMode getDrawMode() const { return state_.drawMode; }
    void setGlobalAlpha(float a) { state_.globalAlpha = a < 0 ? 0.f : (a > 1 ? 1.f : a); }
    float getGlobalAlpha() const { return state_.globalAlpha; }
    void setFont(const CFontDesc* font, CCoord size = 0, std::int32_t style = -1);
    const CFontDesc* getFont() const { return state_.font; }

    // Clip rectangle in current coordinates; it replaces the previous one.
    void setClipRect(const CRect& clip);
    CRect& getClipRect(CRect& clip) const;
    void resetClipRect();

    // Coordinates pushed on top of the current ones; pop in reverse order.
    void pushTransform(const CGraphicsTransform& t);
    void popTransform();
    const CGraphicsTransform& getCurrentTransform() const { return state_.transform; }

    double getScaleFactor() const { return scaleFactor_; }
    // Device pixels per point in the current coordinates: the scale factor
    // times the pushed transforms' scale. Bitmaps choose their pixels by it.
    double getDeviceScale() const { return scaleFactor_ * std::fabs(state_.transform.sx); }
    cairo_surface_t* getSurface() const { return surface_; }

    // The drawing operations are virtual so that a context may watch or
    // redirect what a view draws.
    virtual void drawLine(const CPoint& start, const CPoint& end);
    virtual void drawLines(const std::vector<std::pair<CPoint, CPoint>>& lines);
    virtual void drawPolygon(const std::vector<CPoint>& points, CDrawStyle style = kDrawStroked);
    // Strokes stay inside the rectangle.
    virtual void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
    virtual void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked);
    // Makes the rectangle's pixels fully transparent.
    virtual void clearRect(const CRect& rect);

    SharedPointer<CGraphicsPath> createGraphicsPath();
    SharedPointer<CGraphicsPath> createRoundRectGraphicsPath(const CRect& rect, CCoord radius);
    virtual void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled);

    // UTF-8 text in the font colour, vertically centred in the rectangle;
    // bytes that are no valid UTF-8 show as U+FFFD.
    virtual void drawString(const std::string& text, const CRect& rect, CHoriTxtAlign align = kCenterText,
                            bool antialias = true);
    // Text whose baseline starts at the point.
    virtual void drawString(const std::string& text, const CPoint& baseline, bool antialias = true);
    CCoord getStringWidth(const std::string& text);

    // The bitmap's own drawing (which a subclass may change), see CBitmap::draw.
    virtual void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0), float alpha = 1.f);
    // Pixels of the platform bitmap at its own size in points, with its point
    // `offset` at the top left of `dest`, clipped to `dest`.
    virtual void drawPlatformBitmap(IPlatformBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha);
    // The platform bitmap's `part` (points) repeated over `dest` from its top left.
    virtual void drawPlatformBitmapTiled(IPlatformBitmap* bitmap, const CRect& dest, const CRect& part, float alpha);

private:
    struct State {
        CColor frameColor = kBlackCColor;
        CColor fillColor = kWhiteCColor;
        CColor fontColor = kWhiteCColor;
        CCoord lineWidth = 1;
        CLineStyle lineStyle;
        CDrawMode drawMode;
        float globalAlpha = 1.f;
        SharedPointer<CFontDesc> font;
        CRect clip;  // in base coordinates (points of the surface)
        CGraphicsTransform transform;
    };

    // Sets the clip, the matrix and antialiasing on cairo for one primitive.
    void begin();
    void end();
    bool setSource(const CColor& c);
    void applyStroke();
    CRect snap(const CRect& r) const;
    CPoint snapLinePoint(const CPoint& p) const;
    void selectFont(bool antialias);
    void rectPath(const CRect& r);
    void ellipsePath(const CRect& r);
    void roundRectPath(const CRect& r, CCoord radius);

    cairo_surface_t* surface_;
    cairo_t* cr_;
    double scaleFactor_;
    State state_;
    std::vector<State> saved_;
    std::vector<CGraphicsTransform> transforms_;
};

}  // namespace VSTGUI
