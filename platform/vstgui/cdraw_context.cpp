/*
 * Draws lines, shapes, paths, text and bitmaps with cairo onto one surface, and keeps colours,
 * line style, font, clip and transform in its own State. Each primitive calls begin, which
 * rebuilds cairo's matrix and clip from that State under a cairo_save, and then end, which
 * restores cairo, so cairo carries nothing from one primitive to the next. saveGlobalState and
 * restoreGlobalState copy the whole State onto a stack, while pushTransform and popTransform keep
 * a separate stack of transforms. Colours with zero alpha, or drawn under zero global alpha, are
 * skipped rather than painted.
 */
#include "platform/vstgui/cdraw_context.h"

#include <cmath>
#include <numbers>

#include "platform/vstgui/cbitmap.h"
#include "platform/vstgui/font_faces.h"
#include "platform/vstgui/iplatform_bitmap.h"
#include "platform/vstgui/utf8_text.h"

namespace VSTGUI {

CDrawContext::CDrawContext(cairo_surface_t* surface, double scaleFactor)
    : surface_(cairo_surface_reference(surface))
    , cr_(cairo_create(surface))
    , scaleFactor_(scaleFactor > 0 ? scaleFactor : 1) {
    state_.font = kSystemFont;
    resetClipRect();
}

CDrawContext::~CDrawContext() {
    // The cairo context is destroyed before this object's own reference to the surface is
    // released.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void CDrawContext::endDraw() { cairo_surface_flush(surface_); }

void CDrawContext::saveGlobalState() { saved_.push_back(state_); }

void CDrawContext::restoreGlobalState() {
    // An unpaired restore is ignored.
    if (saved_.empty()) return;
    state_ = std::move(saved_.back());
    saved_.pop_back();
}

void CDrawContext::setFont(const CFontDesc* font, CCoord size, std::int32_t style) {
    if (!font) font = kSystemFont;
    // With neither size nor style given, the descriptor itself is kept. Otherwise a new one is
    // built: setFont(f, 14) keeps f's name and style at size 14.
    if (size <= 0 && style < 0) {
        state_.font = const_cast<CFontDesc*>(font);
        return;
    }
    state_.font =
        makeOwned<CFontDesc>(font->getName(), size > 0 ? size : font->getSize(), style >= 0 ? style : font->getStyle());
}

void CDrawContext::setClipRect(const CRect& clip) {
    CRect r = clip;
    // The clip is stored in base coordinates as of this call, so a later push does not move it.
    // Under a translation of (10, 5), the clip (0, 0, 20, 20) is stored as (10, 5, 30, 25).
    state_.transform.transform(r);
    state_.clip = r;
}

CRect& CDrawContext::getClipRect(CRect& clip) const {
    clip = state_.clip;
    return state_.transform.inverse().transform(clip);
}

void CDrawContext::resetClipRect() {
    int w = 0, h = 0;
    // Only image surfaces report a size here, so any other surface gets an empty clip and draws
    // nothing until setClipRect is called.
    if (cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_IMAGE) {
        w = cairo_image_surface_get_width(surface_);
        h = cairo_image_surface_get_height(surface_);
    }
    // The clip is in points: a 400-pixel-wide surface at scale 2 gives a width of 200.
    state_.clip = CRect(0, 0, w / scaleFactor_, h / scaleFactor_);
}

void CDrawContext::pushTransform(const CGraphicsTransform& t) {
    transforms_.push_back(state_.transform);
    // t applies inside the current coordinates, and the previous transform is saved so that
    // popTransform can restore it.
    state_.transform = state_.transform * t;
}

void CDrawContext::popTransform() {
    if (transforms_.empty()) return;
    state_.transform = transforms_.back();
    transforms_.pop_back();
}

void CDrawContext::begin() {
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    // The clip is set after scaling to pixels but before the view transform, so it stays in base
    // points.
    cairo_scale(cr_, scaleFactor_, scaleFactor_);
    const CRect& c = state_.clip;
    // A negative width or height becomes 0, which gives an empty clip.
    cairo_rectangle(cr_, c.left, c.top, std::max(0.0, c.getWidth()), std::max(0.0, c.getHeight()));
    cairo_clip(cr_);
    cairo_translate(cr_, state_.transform.dx, state_.transform.dy);
    cairo_scale(cr_, state_.transform.sx, state_.transform.sy);
    cairo_set_antialias(cr_, state_.drawMode.antiAliasing() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_new_path(cr_);
}

void CDrawContext::end() { cairo_restore(cr_); }

bool CDrawContext::setSource(const CColor& c) {
    // Callers skip drawing when this returns false. Otherwise the alphas multiply: alpha 128 under
    // global alpha 0.5 gives about 0.25.
    if (c.alpha == 0 || state_.globalAlpha <= 0) return false;
    cairo_set_source_rgba(cr_, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0 * state_.globalAlpha);
    return true;
}

void CDrawContext::applyStroke() {
    const CLineStyle& s = state_.lineStyle;
    cairo_set_line_width(cr_, state_.lineWidth);
    static constexpr cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    static constexpr cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
    cairo_set_line_cap(cr_, caps[s.lineCap]);
    cairo_set_line_join(cr_, joins[s.lineJoin]);
    std::vector<double> dashes;
    // Dash lengths are multiples of the line width: width 2 with {1, 1} gives 2 on and 2 off.
    for (CCoord d : s.dashLengths) dashes.push_back(d * state_.lineWidth);
    cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), s.dashPhase * state_.lineWidth);
}

// Integral mode: edges on whole device pixels.
CRect CDrawContext::snap(const CRect& r) const {
    // Edges are rounded in device pixels and mapped back: at scale 2, a left edge of 10.3 goes to
    // 20.6, then 21, then 10.5 points.
    if (!state_.drawMode.integralMode()) return r;
    double l = r.left, t = r.top, rr = r.right, b = r.bottom;
    cairo_user_to_device(cr_, &l, &t);
    cairo_user_to_device(cr_, &rr, &b);
    l = std::floor(l + 0.5);
    t = std::floor(t + 0.5);
    rr = std::floor(rr + 0.5);
    b = std::floor(b + 0.5);
    cairo_device_to_user(cr_, &l, &t);
    cairo_device_to_user(cr_, &rr, &b);
    return CRect(l, t, rr, b).normalize();
}

// Integral mode: a line of odd pixel width runs through pixel centres.
CPoint CDrawContext::snapLinePoint(const CPoint& p) const {
    if (!state_.drawMode.integralMode()) return p;
    double wx = state_.lineWidth, wy = 0;
    cairo_user_to_device_distance(cr_, &wx, &wy);
    // The width is measured in device pixels, so a 1-point line at scale 2 counts as 2 wide and
    // even.
    const bool odd = static_cast<long>(std::lround(std::fabs(wx))) % 2 == 1;
    double x = p.x, y = p.y;
    cairo_user_to_device(cr_, &x, &y);
    // An odd width moves x = 10 to 10.5, a pixel centre, while an even width rounds to the nearest
    // pixel edge.
    x = odd ? std::floor(x) + 0.5 : std::floor(x + 0.5);
    y = odd ? std::floor(y) + 0.5 : std::floor(y + 0.5);
    cairo_device_to_user(cr_, &x, &y);
    return {x, y};
}

void CDrawContext::rectPath(const CRect& r) { cairo_rectangle(cr_, r.left, r.top, r.getWidth(), r.getHeight()); }

void CDrawContext::ellipsePath(const CRect& r) {
    // A zero scale would leave cairo without an invertible matrix. The save and restore keep the
    // unit-circle scale from stretching a later stroke's width.
    if (r.getWidth() <= 0 || r.getHeight() <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, r.left + r.getWidth() / 2, r.top + r.getHeight() / 2);
    cairo_scale(cr_, r.getWidth() / 2, r.getHeight() / 2);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
    cairo_restore(cr_);
}

void CDrawContext::roundRectPath(const CRect& r, CCoord radius) {
    // The radius is limited to half the shorter side: a 40 by 10 rectangle with radius 8 uses 5.
    const CCoord rad = std::max(0.0, std::min(radius, std::min(r.getWidth(), r.getHeight()) / 2));
    if (rad <= 0) {
        rectPath(r);
        return;
    }
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, r.right - rad, r.top + rad, rad, -pi / 2, 0);
    cairo_arc(cr_, r.right - rad, r.bottom - rad, rad, 0, pi / 2);
    cairo_arc(cr_, r.left + rad, r.bottom - rad, rad, pi / 2, pi);
    cairo_arc(cr_, r.left + rad, r.top + rad, rad, pi, 3 * pi / 2);
    cairo_close_path(cr_);
}

void CDrawContext::drawLine(const CPoint& start, const CPoint& end) { drawLines({{start, end}}); }

void CDrawContext::drawLines(const std::vector<std::pair<CPoint, CPoint>>& lines) {
    begin();
    // All segments go into one path, so a single stroke applies the style to every line.
    if (setSource(state_.frameColor) && state_.lineWidth > 0) {
        for (const auto& [a, b] : lines) {
            const CPoint p = snapLinePoint(a), q = snapLinePoint(b);
            cairo_move_to(cr_, p.x, p.y);
            cairo_line_to(cr_, q.x, q.y);
        }
        applyStroke();
        cairo_stroke(cr_);
    }
    end();
}

void CDrawContext::drawPolygon(const std::vector<CPoint>& points, CDrawStyle style) {
    if (points.size() < 2) return;
    begin();
    // Filling consumes the path, so the stroke rebuilds it by calling this lambda again.
    auto path = [&] {
        cairo_new_path(cr_);
        for (const CPoint& p : points) cairo_line_to(cr_, p.x, p.y);
        cairo_close_path(cr_);
    };
    // kDrawFilledAndStroked passes both tests; the fill comes first, so the stroke lies on top.
    if (style != kDrawStroked && setSource(state_.fillColor)) {
        path();
        cairo_fill(cr_);
    }
    if (style != kDrawFilled && state_.lineWidth > 0 && setSource(state_.frameColor)) {
        path();
        applyStroke();
        cairo_stroke(cr_);
    }
    end();
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style) {
    begin();
    const CRect r = snap(rect);
    if (style != kDrawStroked && setSource(state_.fillColor)) {
        rectPath(r);
        cairo_fill(cr_);
    }
    if (style != kDrawFilled && state_.lineWidth > 0 && setSource(state_.frameColor)) {
        CRect s = r;
        // Insetting by half the width keeps the stroke inside: edges 0 and 10 with width 2 give a
        // path at 1 and 9, whose stroke covers 0 to 10.
        s.inset(state_.lineWidth / 2, state_.lineWidth / 2);
        if (s.getWidth() >= 0 && s.getHeight() >= 0) {
            rectPath(s);
            applyStroke();
            cairo_stroke(cr_);
        }
    }
    end();
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style) {
    begin();
    const CRect r = snap(rect);
    if (style != kDrawStroked && setSource(state_.fillColor)) {
        ellipsePath(r);
        cairo_fill(cr_);
    }
    if (style != kDrawFilled && state_.lineWidth > 0 && setSource(state_.frameColor)) {
        CRect s = r;
        s.inset(state_.lineWidth / 2, state_.lineWidth / 2);
        ellipsePath(s);
        applyStroke();
        cairo_stroke(cr_);
    }
    end();
}

void CDrawContext::clearRect(const CRect& rect) {
    begin();
    // end's cairo_restore returns the operator to its previous value.
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    rectPath(snap(rect));
    cairo_fill(cr_);
    end();
}

SharedPointer<CGraphicsPath> CDrawContext::createGraphicsPath() { return makeOwned<CGraphicsPath>(); }

SharedPointer<CGraphicsPath> CDrawContext::createRoundRectGraphicsPath(const CRect& rect, CCoord radius) {
    auto path = createGraphicsPath();
    path->addRoundRect(rect, radius);
    return path;
}

void CDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode) {
    if (!path || path->isEmpty()) return;
    const bool stroke = mode == kPathStroked;
    begin();
    // A stroke needs a positive line width as well as a visible frame colour, while a fill needs
    // only the fill colour.
    if (stroke ? (state_.lineWidth > 0 && setSource(state_.frameColor)) : setSource(state_.fillColor)) {
        for (const auto& e : path->elements()) {
            switch (e.op) {
            // Single points of moveTo and lineTo are kept in rect.left and rect.top.
            case CGraphicsPath::Op::moveTo: cairo_move_to(cr_, e.rect.left, e.rect.top); break;
            case CGraphicsPath::Op::lineTo: cairo_line_to(cr_, e.rect.left, e.rect.top); break;
            case CGraphicsPath::Op::close: cairo_close_path(cr_); break;
            case CGraphicsPath::Op::rect: rectPath(e.rect); break;
            case CGraphicsPath::Op::ellipse: ellipsePath(e.rect); break;
            case CGraphicsPath::Op::roundRect: roundRectPath(e.rect, e.radius); break;
            }
        }
        if (stroke) {
            applyStroke();
            cairo_stroke(cr_);
        } else {
            cairo_set_fill_rule(cr_, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr_);
        }
    }
    end();
}

void CDrawContext::selectFont(bool antialias) { applyFont(cr_, state_.font ? *state_.font : *kSystemFont, antialias); }

void CDrawContext::drawString(const std::string& utf8, const CRect& rect, CHoriTxtAlign align, bool antialias) {
    if (utf8.empty()) return;
    // Invalid bytes are replaced before cairo sees the text.
    const std::string text = validUTF8(utf8);
    begin();
    if (setSource(state_.fontColor)) {
        selectFont(antialias);
        cairo_text_extents_t te;
        cairo_font_extents_t fe;
        cairo_text_extents(cr_, text.c_str(), &te);
        cairo_font_extents(cr_, &fe);
        double x = rect.left;
        if (align == kCenterText)
            x = rect.left + (rect.getWidth() - te.x_advance) / 2;
        else if (align == kRightText)
            x = rect.right - te.x_advance;
        // The baseline centres the ascent-to-descent band: with top 0, height 20, ascent 10 and
        // descent 3, y = 10 + 3.5 = 13.5.
        const double y = rect.top + rect.getHeight() / 2 + (fe.ascent - fe.descent) / 2;
        cairo_move_to(cr_, x, y);
        cairo_show_text(cr_, text.c_str());
    }
    end();
}

void CDrawContext::drawString(const std::string& utf8, const CPoint& baseline, bool antialias) {
    if (utf8.empty()) return;
    const std::string text = validUTF8(utf8);
    begin();
    if (setSource(state_.fontColor)) {
        selectFont(antialias);
        cairo_move_to(cr_, baseline.x, baseline.y);
        cairo_show_text(cr_, text.c_str());
    }
    end();
}

CCoord CDrawContext::getStringWidth(const std::string& text) {
    return measureStringWidth(state_.font ? *state_.font : *kSystemFont, text);
}

void CDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha) {
    if (bitmap) bitmap->draw(this, dest, offset, alpha);
}

void CDrawContext::drawPlatformBitmap(IPlatformBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha) {
    const double a = static_cast<double>(alpha) * state_.globalAlpha;
    // !(a > 0) rejects NaN as well as zero.
    if (!bitmap || !(a > 0) || dest.isEmpty()) return;
    begin();
    const CRect d = snap(dest);
    rectPath(d);
    cairo_clip(cr_);
    const double s = bitmap->getScaleFactor();
    cairo_translate(cr_, d.left - offset.x, d.top - offset.y);
    // Bitmap pixels become points: at a bitmap scale of 2, 100 pixels span 50 points, with offset
    // placed at dest's top left.
    cairo_scale(cr_, 1 / s, 1 / s);
    cairo_surface_t* surface = bitmap->getSurface();
    // Scaled, the filter reads past the outer pixels: padded, it finds their
    // own colours there, and the picture's own area bounds the drawing.
    cairo_rectangle(cr_, 0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_clip(cr_);
    cairo_set_source_surface(cr_, surface, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    double ux = 1, uy = 0;
    // This measures how many device pixels one bitmap pixel covers.
    cairo_user_to_device_distance(cr_, &ux, &uy);
    // One bitmap pixel on one device pixel must stay exact.
    cairo_pattern_set_filter(cairo_get_source(cr_),
                             std::fabs(ux - 1) < 1e-9 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    if (a >= 1)
        cairo_paint(cr_);
    else
        cairo_paint_with_alpha(cr_, a);
    end();
}

void CDrawContext::drawPlatformBitmapTiled(IPlatformBitmap* bitmap, const CRect& dest, const CRect& part, float alpha) {
    const double a = static_cast<double>(alpha) * state_.globalAlpha;
    if (!bitmap || !(a > 0) || dest.isEmpty() || part.isEmpty()) return;
    const double s = bitmap->getScaleFactor();
    // The part's pixels as a picture of their own, so that repeating wraps at its edges.
    const int px = static_cast<int>(std::floor(part.left * s + 0.5)),
              py = static_cast<int>(std::floor(part.top * s + 0.5));
    const int pw = std::max(1, static_cast<int>(std::floor(part.right * s + 0.5)) - px);
    const int ph = std::max(1, static_cast<int>(std::floor(part.bottom * s + 0.5)) - py);
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* copy = cairo_create(tile);
    // SOURCE copies the pixels, alpha included, instead of blending them onto the new tile.
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(copy, bitmap->getSurface(), -px, -py);
    cairo_paint(copy);
    cairo_destroy(copy);

    begin();
    const CRect d = snap(dest);
    rectPath(d);
    cairo_clip(cr_);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, s, s);
    // The pattern maps x to (x - d.left) * s, so the tile starts at dest's top left, with s pixels
    // per point.
    cairo_matrix_translate(&m, -d.left, -d.top);
    cairo_pattern_set_matrix(pattern, &m);
    double ux = 1, uy = 0;
    cairo_user_to_device_distance(cr_, &ux, &uy);
    // This is device pixels per tile pixel, so nearest-pixel filtering is used only at exactly one
    // to one.
    cairo_pattern_set_filter(pattern, std::fabs(ux / s - 1) < 1e-9 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_set_source(cr_, pattern);
    if (a >= 1)
        cairo_paint(cr_);
    else
        cairo_paint_with_alpha(cr_, a);
    end();
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(tile);
}

}  // namespace VSTGUI
