/*
 * unique_ptr aliases whose deleters call cairo's destroy functions, so a surface or context is
 * released with its owner.
 */
#pragma once
// Owning handles of cairo objects.

#include <cairo.h>

#include <memory>

namespace zt1::pictures {

struct surface_deleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct context_deleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using surface_ptr = std::unique_ptr<cairo_surface_t, surface_deleter>;
using context_ptr = std::unique_ptr<cairo_t, context_deleter>;

}  // namespace zt1::pictures
