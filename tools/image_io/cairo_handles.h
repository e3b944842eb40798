#pragma once
// Owning handles of cairo surfaces and contexts, for the tools that draw.

#include <cairo.h>

#include <memory>

namespace zt1::tools {

struct surface_deleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct context_deleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using surface_ptr = std::unique_ptr<cairo_surface_t, surface_deleter>;
using context_ptr = std::unique_ptr<cairo_t, context_deleter>;

}  // namespace zt1::tools
