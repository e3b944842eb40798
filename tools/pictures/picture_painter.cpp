/*
 * Decodes the generated PNGs into image surfaces keyed by name and draws them as the editor would.
 * width and height report a picture's size in points; find_for chooses between a name and its
 * "@2x" twin by the context's scale; draw clips, offsets and scales a surface so that a region of
 * it lands at a point position. draw_nine_part, draw_stretched and draw_button are built on draw
 * alone, by tiling, by repeating one column, or by picking a sheet cell; unknown names throw
 * std::out_of_range.
 */
#include "pictures/picture_painter.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace zt1::pictures {

namespace {

// A read cursor over one picture's bytes; `at` advances as cairo pulls data.
struct png_reader {
    const std::vector<unsigned char>* bytes;
    std::size_t at = 0;
};

cairo_status_t read_png(void* closure, unsigned char* out, unsigned int length)
{
    auto* r = static_cast<png_reader*>(closure);
    // A request past the end fails the decode instead of reading beyond the vector.
    if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

constexpr double nine_part_margin = 3;

}  // namespace

picture_painter::picture_painter(const std::vector<picture>& pictures)
{
    for (const picture& p : pictures) {
        png_reader reader{&p.png};
        surface_ptr surface(cairo_image_surface_create_from_png_stream(read_png, &reader));
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot decode " + p.name);
        // A repeated name replaces the earlier entry.
        pictures_[p.name] = entry{std::move(surface), p.scale};
    }
}

const picture_painter::entry& picture_painter::find(const std::string& name) const
{
    const auto it = pictures_.find(name);
    if (it == pictures_.end()) throw std::out_of_range("no picture " + name);
    return it->second;
}

double picture_painter::width(const std::string& name) const
{
    const entry& e = find(name);
    return cairo_image_surface_get_width(e.surface.get()) / e.scale;
}

double picture_painter::height(const std::string& name) const
{
    const entry& e = find(name);
    return cairo_image_surface_get_height(e.surface.get()) / e.scale;
}

const picture_painter::entry& picture_painter::find_for(const std::string& name, cairo_t* cr) const
{
    const entry& first = find(name);
    const std::size_t dot = name.rfind('.');
    const auto twin =
        pictures_.find(dot == std::string::npos ? name + "@2x" : name.substr(0, dot) + "@2x" + name.substr(dot));
    if (twin == pictures_.end()) return first;
    const entry& second = twin->second;
    const auto points = [](const entry& e) {
        return std::pair{cairo_image_surface_get_width(e.surface.get()) / e.scale,
                         cairo_image_surface_get_height(e.surface.get()) / e.scale};
    };
    // The twin counts only if it covers the same size in points.
    if (points(first) != points(second)) return first;
    // As the kit chooses: the scale nearest the device's, the higher on a tie.
    double ux = 1, uy = 0;
    // The device scale is how many device pixels one horizontal point spans: 2 on a scale-2
    // context, which picks the scale-2 twin (d2 = 0); at 1.5 both differ by 0.5 and the tie goes
    // to the higher scale.
    cairo_user_to_device_distance(cr, &ux, &uy);
    const double device = std::hypot(ux, uy), d1 = std::fabs(first.scale - device),
                 d2 = std::fabs(second.scale - device);
    return d2 < d1 || (d2 == d1 && second.scale > first.scale) ? second : first;
}

void picture_painter::draw(cairo_t* cr, const std::string& name, double x, double y, double width, double height,
                           double ox, double oy) const
{
    const entry& e = find_for(name, cr);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    // Moves the source point (ox, oy) onto (x, y), then scaling by 1 / e.scale turns the surface's
    // pixels into points.
    cairo_translate(cr, x - ox, y - oy);
    cairo_scale(cr, 1 / e.scale, 1 / e.scale);
    cairo_set_source_surface(cr, e.surface.get(), 0, 0);
    double ux = 1, uy = 0;
    cairo_user_to_device_distance(cr, &ux, &uy);
    // When one surface pixel spans exactly one device pixel across, nearest sampling copies pixels
    // unblurred; any other ratio is resampled.
    cairo_pattern_set_filter(cairo_get_source(cr), std::fabs(ux - 1) < 1e-9 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void picture_painter::draw(cairo_t* cr, const std::string& name, double x, double y) const
{
    // The whole picture at its own size in points.
    draw(cr, name, x, y, width(name), height(name));
}

void picture_painter::draw_nine_part(cairo_t* cr, const std::string& name, double x, double y, double width,
                                     double height) const
{
    const double w = this->width(name), h = this->height(name), m = nine_part_margin;
    // Three source strips (margin, middle, margin) and three destination strips per axis; a middle
    // strip wider than its source is filled by repeating the source, and fmin cuts the last tile
    // short: a 16-pt panel has a 10-pt middle, so a 30-pt width tiles 10, 10 and 4.
    const double source_x[] = {0, m, w - m}, source_w[] = {m, w - 2 * m, m};
    const double source_y[] = {0, m, h - m}, source_h[] = {m, h - 2 * m, m};
    const double dest_x[] = {x, x + m, x + width - m}, dest_w[] = {m, width - 2 * m, m};
    const double dest_y[] = {y, y + m, y + height - m}, dest_h[] = {m, height - 2 * m, m};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (double ty = 0; ty < dest_h[row]; ty += source_h[row])
                for (double tx = 0; tx < dest_w[column]; tx += source_w[column])
                    draw(cr, name, dest_x[column] + tx, dest_y[row] + ty,
                         std::fmin(source_w[column], dest_w[column] - tx), std::fmin(source_h[row], dest_h[row] - ty),
                         source_x[column], source_y[row]);
}

void picture_painter::draw_stretched(cairo_t* cr, const std::string& name, double x, double y, double width) const
{
    // Keeps the left and right quarters, floored: the 185-pt menu gives q = 46, with the right
    // part taken from x = 139; the height is floored to whole points.
    const double w = this->width(name), h = std::floor(height(name)), q = std::floor(w * 0.25);
    draw(cr, name, x, y, q, h);
    // Every whole-point column between the two quarters repeats the one source column at x = q.
    for (double column = q; column < width - q; ++column) draw(cr, name, x + column, y, 1, h, q, 0);
    draw(cr, name, x + width - q, y, q, h, w - q, 0);
}

void picture_painter::draw_button(cairo_t* cr, const std::string& face, const std::string& icon, double x, double y,
                                  double width, double height, button_state state) const
{
    // A pressed button shows the lower half of the face picture, offset by half its height: 22 of
    // 44 pt.
    draw(cr, face, x, y, width, height, 0, state.pressed ? this->height(face) / 2 : 0);
    // Each icon cell is half the sheet each way.
    const double cell_w = this->width(icon) / 2, cell_h = this->height(icon) / 2;
    // Centred and rounded to whole points, as the sheets assume: a 23-pt button with a 22-pt cell
    // puts the cell at x + 1.
    const double left = std::floor(x + (width - cell_w) / 2 + 0.5), top = std::floor(y + (height - cell_h) / 2 + 0.5);
    // Hover picks the right column and on picks the lower row.
    draw(cr, icon, left, top, cell_w, cell_h, state.hover ? cell_w : 0, state.on ? cell_h : 0);
}

}  // namespace zt1::pictures
