#pragma once

#include <cairo.h>

namespace tools {

// Adds a rectangle with corners rounded by radius r to the current path, as
// a sub-path of its own.
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);

} // namespace tools
