#pragma once
// Draws the editor's pictures the way the editor's UI kit does (a picture's
// pixels divided by its scale factor, exact at one pixel per pixel and
// filtered otherwise, a picture's "@2x" twin where the device scale is
// nearer 2), so that a contact sheet shows them as the user will.

#include <map>
#include <string>
#include <vector>

#include "tools/image_io/cairo_handles.h"
#include "pictures/editor_pictures.h"

namespace zt1::pictures {

using tools::context_ptr;
using tools::surface_ptr;

class picture_painter {
public:
    // Throws std::runtime_error when a PNG cannot be decoded.
    explicit picture_painter(const std::vector<picture>& pictures);

    // Size in points; throws std::out_of_range for an unknown name.
    double width(const std::string& name) const;
    double height(const std::string& name) const;

    // The picture's point (ox, oy) at (x, y), clipped to width x height points.
    void draw(cairo_t* cr, const std::string& name, double x, double y, double width, double height, double ox = 0,
              double oy = 0) const;
    void draw(cairo_t* cr, const std::string& name, double x, double y) const;

    // Nine parts with 3-pt margins: corners as they are, edges and middle tiled.
    void draw_nine_part(cairo_t* cr, const std::string& name, double x, double y, double width, double height) const;

    // The editor's stretching of the menu field: outer quarters kept, the
    // column at the left quarter repeated between them.
    void draw_stretched(cairo_t* cr, const std::string& name, double x, double y, double width) const;

    // A button of that size with its face and icon in the given states.
    struct button_state {
        bool pressed = false, hover = false, on = false;
    };
    void draw_button(cairo_t* cr, const std::string& face, const std::string& icon, double x, double y, double width,
                     double height, button_state state) const;

private:
    struct entry {
        surface_ptr surface;
        double scale;
    };
    const entry& find(const std::string& name) const;
    // The picture or its "@2x" twin, whichever the kit would draw on cr.
    const entry& find_for(const std::string& name, cairo_t* cr) const;
    std::map<std::string, entry> pictures_;
};

}  // namespace zt1::pictures
