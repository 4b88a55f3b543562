/*
 * Builds a rounded-rectangle outline from four quarter-circle arcs, clockwise on screen from the
 * top right, with cairo adding the straight sides between them.
 */
#include "tools/placeholders/PlaceholderShapes.h"

#include <numbers>

namespace tools {

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double pi = std::numbers::pi;
    // Without this, cairo would join an existing current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

} // namespace tools
