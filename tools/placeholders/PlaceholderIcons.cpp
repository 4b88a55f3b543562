/*
 * Paints small vector pictures with cairo and copies them into a region of an SDL surface. Draw
 * looks the drawing's name up in a map, gives the matching function a Pen holding a fresh cairo
 * context, the size, both colours and the label, then converts the finished pixels. The drawing
 * functions build a path and consume it with a fill or stroke before starting the next, because
 * cairo keeps one current path per context. Sizes are mostly fractions of the image's sides, and y
 * grows downwards. Later shapes cover earlier ones, so the order of calls inside a drawing is part
 * of its look.
 */
#include "tools/placeholders/PlaceholderIcons.h"
#include "tools/placeholders/PlaceholderShapes.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

namespace tools {
namespace {

using Rgba = std::array<std::uint8_t, 4>;
constexpr double kPi = std::numbers::pi;

// Everything one drawing needs, passed by const reference. The context is borrowed: Draw creates
// and destroys it, so a drawing must not keep it. The sizes are doubles so that fractions of them
// don't truncate.
struct Pen {
    cairo_t* cr;
    double w;
    double h;
    Rgba color;
    Rgba accent;
    std::string label;
};

// Scale multiplies the three colour channels and alpha the opacity. A scale above 1 lightens and
// is capped per channel: at 1.7 a channel of 100 becomes 170, while 200 would pass the limit and
// stays at 255. A scale below 1 gives the darker outlines.
void Source(cairo_t* cr, const Rgba& c, double scale = 1.0, double alpha = 1.0) {
    cairo_set_source_rgba(cr, std::min(1.0, c[0] / 255.0 * scale), std::min(1.0, c[1] / 255.0 * scale),
                          std::min(1.0, c[2] / 255.0 * scale), c[3] / 255.0 * alpha);
}

void Rgb(cairo_t* cr, double r, double g, double b, double a = 1.0) {
    cairo_set_source_rgba(cr, r, g, b, a);
}

// Only adds the outline to the current path, so the caller chooses how to fill or stroke it.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    // s: half width. The point at the bottom, two lobes at the top.
    cairo_move_to(cr, cx, cy + s * 0.9);
    // The two curves mirror each other and meet in the notch at 0.35 s above the centre. The
    // second one ends back on the bottom point, so the close adds no visible edge.
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 1.0, cy - s * 0.95, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 0.95, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// Fills the current path and outlines it in a darker shade of the same colour. The stroke is
// centred on the path, so half of its width lies outside the filled shape; drawings near the
// image's edge have to leave room for it.
void FillStroke(cairo_t* cr, const Rgba& fill, double line, double darken = 0.6) {
    Source(cr, fill);
    // The preserving fill keeps the path for the stroke below, which then clears it. A plain fill
    // here would leave nothing to outline.
    cairo_fill_preserve(cr);
    Source(cr, fill, darken);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

void Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold = true) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the inked box rather than the pen advance. With cx 50, a width of 20 and an x
    // bearing of 2, the pen starts at 38 and the ink runs from 40 to 60. The y bearing is normally
    // negative, since it is measured from the baseline up to the top of the ink, so subtracting it
    // moves the baseline down.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text.c_str());
}

void Heart(const Pen& p) {
    const double s = std::min(p.w, p.h) * 0.45;
    HeartPath(p.cr, p.w / 2, p.h / 2 + s * 0.05, s);
    FillStroke(p.cr, p.color, s * 0.12);
    // A highlight on the left lobe.
    Rgb(p.cr, 1, 1, 1, 0.55);
    // The stroke in FillStroke has emptied the path. With a current point left over, cairo_arc
    // would first draw a line from it to the start of the circle.
    cairo_arc(p.cr, p.w / 2 - s * 0.45, p.h / 2 - s * 0.3, s * 0.16, 0, 2 * kPi);
    cairo_fill(p.cr);
}

void HeartDouble(const Pen& p) {
    const double s = std::min(p.w, p.h) * 0.36;
    HeartPath(p.cr, p.w / 2 - s * 0.35, p.h / 2, s);
    FillStroke(p.cr, p.accent, s * 0.12);
    HeartPath(p.cr, p.w / 2 + s * 0.3, p.h / 2 + s * 0.1, s);
    FillStroke(p.cr, p.color, s * 0.12);
}

// Same outline as Heart, so the two can stand for each other in one place without a shift. The
// fill is a faint white, and the stroke uses the colour undarkened because it alone carries the
// colour.
void HeartEmpty(const Pen& p) {
    const double s = std::min(p.w, p.h) * 0.45;
    HeartPath(p.cr, p.w / 2, p.h / 2 + s * 0.05, s);
    Rgb(p.cr, 1, 1, 1, 0.35);
    cairo_fill_preserve(p.cr);
    Source(p.cr, p.color);
    cairo_set_line_width(p.cr, s * 0.14);
    cairo_stroke(p.cr);
}

void Candy(const Pen& p) {
    cairo_t* cr = p.cr;
    const double cx = p.w / 2, cy = p.h / 2, r = std::min(p.w, p.h) * 0.24;
    // The side factor mirrors one wrapper end to the other. The inner tips lie at 0.8 r, inside
    // the body's circle, and are hidden when the body is drawn over them afterwards.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * r * 0.8, cy);
        cairo_line_to(cr, cx + side * r * 1.95, cy - r * 0.85);
        cairo_line_to(cr, cx + side * r * 1.95, cy + r * 0.85);
        cairo_close_path(cr);
        FillStroke(cr, p.accent, r * 0.1);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    FillStroke(cr, p.color, r * 0.1);
    // A swirl.
    Rgb(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, r * 0.18);
    // The angles are in radians and leave the ring open, which is what makes it read as a swirl.
    cairo_arc(cr, cx, cy, r * 0.55, 0.3, 4.2);
    cairo_stroke(cr);
}

void Glasses(const Pen& p) {
    cairo_t* cr = p.cr;
    // The radius obeys whichever side is tighter: an image of 100 by 50 gives min(20, 15) = 15.
    // The lens centres lie 1.25 r from the middle, which leaves half a radius between the lenses
    // for the bridge.
    const double cy = p.h * 0.55, r = std::min(p.w * 0.2, p.h * 0.3);
    const double lx = p.w / 2 - r * 1.25, rx = p.w / 2 + r * 1.25;
    for (double x : {lx, rx}) {
        cairo_arc(cr, x, cy, r, 0, 2 * kPi);
        // The lens is tinted at 60 percent of the accent's opacity, so what lies behind the icon
        // shows through.
        Source(cr, p.accent, 1.0, 0.6);
        cairo_fill_preserve(cr);
        Source(cr, p.color);
        cairo_set_line_width(cr, r * 0.22);
        cairo_stroke(cr);
        Rgb(cr, 1, 1, 1, 0.8);
        cairo_arc(cr, x - r * 0.35, cy - r * 0.35, r * 0.18, 0, 2 * kPi);
        cairo_fill(cr);
    }
    Source(cr, p.color);
    cairo_set_line_width(cr, r * 0.2);
    cairo_move_to(cr, lx + r * 0.8, cy - r * 0.3);
    cairo_curve_to(cr, p.w / 2 - r * 0.2, cy - r * 0.7, p.w / 2 + r * 0.2, cy - r * 0.7, rx - r * 0.8,
                   cy - r * 0.3);
    cairo_stroke(cr);
    cairo_move_to(cr, lx - r, cy - r * 0.2);
    cairo_line_to(cr, lx - r * 1.35, cy - r * 0.9);
    // A second move_to starts a separate subpath, so one stroke call draws both side arms without
    // joining them.
    cairo_move_to(cr, rx + r, cy - r * 0.2);
    cairo_line_to(cr, rx + r * 1.35, cy - r * 0.9);
    cairo_stroke(cr);
}

// A simple face: hair in the character's colour, skin, eyes, a smile, blush.
void Face(const Pen& p) {
    cairo_t* cr = p.cr;
    const double s = std::min(p.w, p.h);
    const double cx = p.w / 2, cy = p.h / 2;
    // Backdrop disc in a light tint of his colour.
    cairo_arc(cr, cx, cy, s * 0.49, 0, 2 * kPi);
    // The scale of 1.7 saturates every channel from 150 up, so a bright colour turns nearly white
    // here while the hair below keeps the plain colour.
    Source(cr, p.color, 1.7);
    cairo_fill(cr);
    // Hair behind the head.
    cairo_arc(cr, cx, cy - s * 0.02, s * 0.36, 0, 2 * kPi);
    Source(cr, p.color);
    cairo_fill(cr);
    // Head.
    cairo_save(cr);
    cairo_translate(cr, cx, cy + s * 0.06);
    // Stretches the circle into an oval. The path survives the restore, so the outline is stroked
    // with the unscaled pen and keeps an even width all round.
    cairo_scale(cr, 1.0, 1.08);
    cairo_arc(cr, 0, 0, s * 0.28, 0, 2 * kPi);
    cairo_restore(cr);
    Rgb(cr, 1.0, 0.88, 0.78);
    cairo_fill_preserve(cr);
    Rgb(cr, 0.55, 0.38, 0.3);
    cairo_set_line_width(cr, s * 0.012);
    cairo_stroke(cr);
    // Fringe.
    cairo_move_to(cr, cx - s * 0.31, cy + s * 0.0);
    // One curve goes over the top of the head and the next two come back along the forehead in
    // uneven waves. It is drawn after the head so that it covers the upper part of the skin.
    cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.32, cx + s * 0.3, cy - s * 0.32, cx + s * 0.31, cy + s * 0.0);
    cairo_curve_to(cr, cx + s * 0.15, cy - s * 0.1, cx + s * 0.05, cy - s * 0.05, cx - s * 0.02,
                   cy - s * 0.12);
    cairo_curve_to(cr, cx - s * 0.1, cy - s * 0.03, cx - s * 0.2, cy - s * 0.05, cx - s * 0.31, cy + s * 0.0);
    Source(cr, p.color);
    cairo_fill_preserve(cr);
    Source(cr, p.color, 0.6);
    cairo_set_line_width(cr, s * 0.012);
    cairo_stroke(cr);
    // Eyes.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * s * 0.11, cy + s * 0.08);
        cairo_scale(cr, 0.8, 1.0);
        cairo_arc(cr, 0, 0, s * 0.045, 0, 2 * kPi);
        cairo_restore(cr);
        Rgb(cr, 0.15, 0.12, 0.15);
        cairo_fill(cr);
        Rgb(cr, 1, 1, 1);
        cairo_arc(cr, cx + side * s * 0.11 - s * 0.012, cy + s * 0.065, s * 0.014, 0, 2 * kPi);
        cairo_fill(cr);
        // Blush.
        Rgb(cr, 1.0, 0.5, 0.55, 0.45);
        cairo_arc(cr, cx + side * s * 0.17, cy + s * 0.17, s * 0.04, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // Smile.
    Rgb(cr, 0.6, 0.25, 0.25);
    cairo_set_line_width(cr, s * 0.018);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // With y pointing down, the angles from 0.2 pi to 0.8 pi trace the lower part of the circle,
    // so the mouth curves upwards at its ends.
    cairo_arc(cr, cx, cy + s * 0.15, s * 0.06, 0.2 * kPi, 0.8 * kPi);
    cairo_stroke(cr);
}

// A message balloon, drawn for nine-slicing: the tail sits in the border
// at the bottom corner (left for him, right for the player).
void Bubble(const Pen& p, bool right) {
    cairo_t* cr = p.cr;
    // The insets and the tail are in fixed pixels, so the tail keeps its size whatever the image
    // measures. The 12 pixels beside the body hold the tail's tip.
    const double inset = 12;
    RoundRectPath(cr, inset, 4, p.w - 2 * inset, p.h - 8, std::min(p.w, p.h) * 0.3);
    const double tx = right ? p.w - inset - 4 : inset + 4;
    // Mirrors the tail by sign. For a width of 100 the right tail has its x values at 66, 94 and
    // 82, and the left one at 34, 6 and 18, so both tips end 6 pixels from their edge.
    const double dir = right ? 1 : -1;
    cairo_move_to(cr, tx - dir * 18, p.h - 30);
    cairo_line_to(cr, tx + dir * 10, p.h - 6);
    cairo_line_to(cr, tx - dir * 2, p.h - 44);
    cairo_close_path(cr);
    FillStroke(cr, p.color, 3, 0.75);
}

void GaugeFrame(const Pen& p) {
    cairo_t* cr = p.cr;
    // The inset of 2 is half the 4 pixel stroke, so the outline's outer side lands on the image's
    // edge. A radius of half the height gives fully round ends.
    RoundRectPath(cr, 2, 2, p.w - 4, p.h - 4, (p.h - 4) / 2);
    Rgb(cr, 1, 1, 1, 0.9);
    cairo_fill_preserve(cr);
    Source(cr, p.color);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void GaugeFill(const Pen& p) {
    cairo_t* cr = p.cr;
    // Runs from the accent on the left to the main colour on the right. Both stops are opaque, so
    // the alpha of either colour has no effect here.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, p.w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, p.accent[0] / 255.0, p.accent[1] / 255.0, p.accent[2] / 255.0, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, p.color[0] / 255.0, p.color[1] / 255.0, p.color[2] / 255.0, 1);
    RoundRectPath(cr, 0, 0, p.w, p.h, p.h / 2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern once it is the source, so this gives up
    // just the one from creation.
    cairo_pattern_destroy(g);
    Rgb(cr, 1, 1, 1, 0.35);
    // The gloss strip starts 0.3 h in from each end to stay clear of the round caps: at 200 by 40
    // it is 176 wide and 10 high, starting at (12, 6).
    RoundRectPath(cr, p.h * 0.3, p.h * 0.15, p.w - p.h * 0.6, p.h * 0.25, p.h * 0.12);
    cairo_fill(cr);
}

// A small picture: sky, sun, hills and a thing in the middle in the colour.
void Photo(const Pen& p) {
    cairo_t* cr = p.cr;
    const double s = std::min(p.w, p.h);
    RoundRectPath(cr, 0, 0, p.w, p.h, s * 0.06);
    // Keeps the sky, hills and subject inside the rounded corners; without it cairo_paint would
    // fill the whole surface. Clipping also consumes the path.
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, p.h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.78, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.95, 0.92, 0.85);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    Rgb(cr, 1.0, 0.85, 0.3);
    cairo_arc(cr, p.w * 0.78, p.h * 0.22, s * 0.1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_move_to(cr, 0, p.h * 0.75);
    cairo_curve_to(cr, p.w * 0.25, p.h * 0.55, p.w * 0.45, p.h * 0.62, p.w * 0.6, p.h * 0.72);
    cairo_curve_to(cr, p.w * 0.75, p.h * 0.6, p.w * 0.9, p.h * 0.62, p.w, p.h * 0.7);
    cairo_line_to(cr, p.w, p.h);
    cairo_line_to(cr, 0, p.h);
    cairo_close_path(cr);
    Rgb(cr, 0.45, 0.72, 0.42);
    cairo_fill(cr);
    // The photo's subject: a rounded thing in the colour.
    RoundRectPath(cr, p.w * 0.32, p.h * 0.42, p.w * 0.36, p.h * 0.3, s * 0.05);
    FillStroke(cr, p.color, s * 0.015);
    Rgb(cr, 1, 1, 1, 0.8);
    cairo_arc(cr, p.w * 0.5, p.h * 0.57, s * 0.06, 0, 2 * kPi);
    cairo_fill(cr);
    // The white frame is stroked without the clip, which would otherwise cut its outer half along
    // the rounded edge. It is at least 2 pixels wide, so it stays visible on small images.
    cairo_reset_clip(cr);
    RoundRectPath(cr, 1.5, 1.5, p.w - 3, p.h - 3, s * 0.06);
    Rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, std::max(2.0, s * 0.03));
    cairo_stroke(cr);
}

void Stamp(const Pen& p) {
    cairo_t* cr = p.cr;
    const double cx = p.w / 2, cy = p.h / 2, r = std::min(p.w, p.h) * 0.46;
    const int points = 16;
    // Walks 32 steps round the circle, even ones at the full radius and odd ones at 0.86 of it,
    // which gives 16 teeth. Step 32 falls on the starting point again before the path is closed.
    for (int i = 0; i <= 2 * points; ++i) {
        const double a = kPi * i / points;
        const double rr = i % 2 ? r * 0.86 : r;
        i == 0 ? cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a))
               : cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    FillStroke(cr, p.color, r * 0.05);
    cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * kPi);
    Source(cr, p.accent);
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    Source(cr, p.accent);
    // The size counts bytes, not characters, so text outside ASCII reaches the smaller font
    // sooner: two characters of three bytes each make 6.
    Text(cr, p.label, cx, cy, r * (p.label.size() > 5 ? 0.3 : 0.45));
}

void Tv(const Pen& p) {
    cairo_t* cr = p.cr;
    const double s = std::min(p.w, p.h);
    RoundRectPath(cr, s * 0.1, s * 0.22, p.w - s * 0.2, p.h - s * 0.34, s * 0.1);
    FillStroke(cr, p.color, s * 0.04);
    cairo_move_to(cr, p.w * 0.42, p.h * 0.4);
    cairo_line_to(cr, p.w * 0.62, p.h * 0.55);
    cairo_line_to(cr, p.w * 0.42, p.h * 0.7);
    cairo_close_path(cr);
    Source(cr, p.accent);
    cairo_fill(cr);
    Source(cr, p.color, 0.6);
    cairo_set_line_width(cr, s * 0.04);
    // The aerial ends at 0.2 s, just above the body's top at 0.22 s, so the body's outline meets
    // its foot.
    cairo_move_to(cr, p.w * 0.38, s * 0.05);
    cairo_line_to(cr, p.w * 0.5, s * 0.2);
    cairo_line_to(cr, p.w * 0.62, s * 0.05);
    cairo_stroke(cr);
}

// Where a point of an icon lies, as fractions of its width and height.
struct Spot {
    double x;
    double y;
};

// A round-ended stroke through three spots, width a fraction of the icon's
// shorter side.
void StrokeChevron(const Pen& p, double width, Spot from, Spot tip, Spot to) {
    cairo_t* cr = p.cr;
    Source(cr, p.color);
    cairo_set_line_width(cr, std::min(p.w, p.h) * width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, p.w * from.x, p.h * from.y);
    cairo_line_to(cr, p.w * tip.x, p.h * tip.y);
    cairo_line_to(cr, p.w * to.x, p.h * to.y);
    cairo_stroke(cr);
}

void Back(const Pen& p) {
    // The tip lies left of both ends, so it points left. In a 40 by 40 icon it is at (12.8, 20)
    // and the line is 5.2 wide.
    StrokeChevron(p, 0.13, {0.62, 0.2}, {0.32, 0.5}, {0.62, 0.8});
}

void Badge(const Pen& p) {
    cairo_t* cr = p.cr;
    const double s = std::min(p.w, p.h);
    // The radius plus half the outline comes to 0.49 of the shorter side, so the ring just fits.
    cairo_arc(cr, p.w / 2, p.h / 2, s * 0.46, 0, 2 * kPi);
    FillStroke(cr, p.color, s * 0.06);
    if (!p.label.empty()) {
        Source(cr, p.accent);
        Text(cr, p.label, p.w / 2, p.h / 2, s * 0.55);
    }
}

void Lock(const Pen& p) {
    cairo_t* cr = p.cr;
    const double s = std::min(p.w, p.h);
    Source(cr, p.color);
    cairo_set_line_width(cr, s * 0.1);
    // From pi to 2 pi is the upper half of the circle, as y points down. Its ends stop at the
    // body's top edge, and the body is painted over them.
    cairo_arc(cr, p.w / 2, p.h * 0.42, s * 0.2, kPi, 2 * kPi);
    cairo_stroke(cr);
    RoundRectPath(cr, p.w / 2 - s * 0.3, p.h * 0.42, s * 0.6, s * 0.42, s * 0.06);
    FillStroke(cr, p.color, s * 0.03);
    Source(cr, p.accent);
    cairo_arc(cr, p.w / 2, p.h * 0.6, s * 0.06, 0, 2 * kPi);
    cairo_fill(cr);
}

void Arrow(const Pen& p) {
    // The keyboard bar's open arrow: a chevron pointing up.
    StrokeChevron(p, 0.14, {0.2, 0.66}, {0.5, 0.34}, {0.8, 0.66});
}

void House(const Pen& p) {
    cairo_t* cr = p.cr;
    const double s = std::min(p.w, p.h);
    // Measures x from the middle but y from the top in units of the shorter side, so a wide image
    // centres the house while a tall one leaves the spare room below it.
    cairo_move_to(cr, p.w / 2, s * 0.12);
    cairo_line_to(cr, p.w / 2 + s * 0.4, s * 0.48);
    cairo_line_to(cr, p.w / 2 + s * 0.3, s * 0.48);
    cairo_line_to(cr, p.w / 2 + s * 0.3, s * 0.86);
    cairo_line_to(cr, p.w / 2 - s * 0.3, s * 0.86);
    cairo_line_to(cr, p.w / 2 - s * 0.3, s * 0.48);
    cairo_line_to(cr, p.w / 2 - s * 0.4, s * 0.48);
    cairo_close_path(cr);
    FillStroke(cr, p.color, s * 0.04);
    RoundRectPath(cr, p.w / 2 - s * 0.08, s * 0.6, s * 0.16, s * 0.26, s * 0.03);
    Source(cr, p.accent);
    cairo_fill(cr);
}

void Talk(const Pen& p) {
    cairo_t* cr = p.cr;
    const double s = std::min(p.w, p.h);
    RoundRectPath(cr, s * 0.1, s * 0.16, p.w - s * 0.2, s * 0.56, s * 0.2);
    // The tail begins at 0.7 s, slightly above the body's lower edge at 0.72 s, so the two overlap
    // without a gap. Both are in one path and are filled together.
    cairo_move_to(cr, s * 0.3, s * 0.7);
    cairo_line_to(cr, s * 0.22, s * 0.9);
    cairo_line_to(cr, s * 0.48, s * 0.7);
    cairo_close_path(cr);
    FillStroke(cr, p.color, s * 0.04);
    Source(cr, p.accent);
    for (int i = -1; i <= 1; ++i) {
        cairo_arc(cr, p.w / 2 + i * s * 0.17, s * 0.44, s * 0.05, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void Person(const Pen& p) {
    cairo_t* cr = p.cr;
    const double s = std::min(p.w, p.h);
    cairo_arc(cr, p.w / 2, s * 0.32, s * 0.18, 0, 2 * kPi);
    FillStroke(cr, p.color, s * 0.04);
    cairo_move_to(cr, p.w / 2 - s * 0.34, s * 0.9);
    // A cubic curve doesn't reach its control points: with ends at 0.9 s and controls at 0.5 s,
    // the shoulders peak at 0.6 s, a little below the head, which ends at 0.5 s.
    cairo_curve_to(cr, p.w / 2 - s * 0.34, s * 0.5, p.w / 2 + s * 0.34, s * 0.5, p.w / 2 + s * 0.34, s * 0.9);
    cairo_close_path(cr);
    FillStroke(cr, p.color, s * 0.04);
}

void Bag(const Pen& p) {
    cairo_t* cr = p.cr;
    const double s = std::min(p.w, p.h);
    Source(cr, p.color, 0.6);
    cairo_set_line_width(cr, s * 0.06);
    // The handle's ends at 0.38 s lie below the body's top at 0.36 s, so the body drawn next hides
    // them.
    cairo_arc(cr, p.w / 2, s * 0.38, s * 0.16, kPi, 2 * kPi);
    cairo_stroke(cr);
    RoundRectPath(cr, p.w / 2 - s * 0.32, s * 0.36, s * 0.64, s * 0.5, s * 0.08);
    FillStroke(cr, p.color, s * 0.04);
    Source(cr, p.accent);
    HeartPath(cr, p.w / 2, s * 0.6, s * 0.1);
    cairo_fill(cr);
}

void Star(const Pen& p) {
    cairo_t* cr = p.cr;
    // A five-pointed star reaches r above its centre but only about 0.81 r below, so the centre
    // sits 2 pixels lower to balance it.
    const double cx = p.w / 2, cy = p.h / 2 + 2, r = std::min(p.w, p.h) * 0.44;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and advances 36 degrees per step, alternating between tips at r and
        // notches at 0.45 r.
        const double a = -kPi / 2 + kPi * i / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        i == 0 ? cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a))
               : cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    FillStroke(cr, p.color, r * 0.08);
}

// The chat's background: a soft gradient of his colour with faint hearts.
void ChatBackground(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.99, 0.97, 0.97);
    cairo_pattern_add_color_stop_rgba(g, 1, p.color[0] / 255.0, p.color[1] / 255.0, p.color[2] / 255.0, 1);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    const double s = p.w / 10;
    // The extra row covers the remainder at the bottom. At 100 by 200, s is 10 and 11 rows are
    // drawn; what falls outside the surface is cut off.
    for (int row = 0; row < static_cast<int>(p.h / (s * 2)) + 1; ++row) {
        for (int col = 0; col < 6; ++col) {
            // Odd rows shift by one step, half the distance between hearts, which gives the
            // staggered pattern.
            const double x = (col * 2 + row % 2) * s;
            HeartPath(cr, x, row * s * 2 + s, s * 0.3);
            Rgb(cr, 1, 1, 1, 0.28);
            cairo_fill(cr);
        }
    }
}

void Hand(const Pen& p) {
    cairo_t* cr = p.cr;
    const double s = std::min(p.w, p.h);
    // A pointing finger and fist.
    RoundRectPath(cr, p.w * 0.38, s * 0.05, s * 0.2, s * 0.55, s * 0.1);
    FillStroke(cr, p.color, s * 0.035);
    // The fist starts at 0.42 s, above the finger's end at 0.6 s, and is drawn second to cover it.
    RoundRectPath(cr, p.w * 0.2, s * 0.42, s * 0.62, s * 0.5, s * 0.18);
    FillStroke(cr, p.color, s * 0.035);
}

using Drawer = std::function<void(const Pen&)>;

// The keys are the values a manifest may give in "draw"; a new drawing needs an entry here to be
// reachable. The map is built once on first use, which C++ makes thread-safe, and is constant
// afterwards, so concurrent lookups don't disturb each other.
const std::map<std::string, Drawer>& Drawers() {
    static const std::map<std::string, Drawer> drawers{
        {"heart", Heart},
        {"heart_double", HeartDouble},
        {"heart_empty", HeartEmpty},
        {"candy", Candy},
        {"glasses", Glasses},
        {"face", Face},
        {"bubble_left", [](const Pen& p) { Bubble(p, false); }},
        {"bubble_right", [](const Pen& p) { Bubble(p, true); }},
        {"gauge_frame", GaugeFrame},
        {"gauge_fill", GaugeFill},
        {"photo", Photo},
        {"stamp", Stamp},
        {"tv", Tv},
        {"back", Back},
        {"badge", Badge},
        {"lock", Lock},
        {"arrow", Arrow},
        {"house", House},
        {"talk", Talk},
        {"person", Person},
        {"bag", Bag},
        {"star", Star},
        {"chat_background", ChatBackground},
        {"hand", Hand},
    };
    return drawers;
}

} // namespace

// The target must have 4 bytes per pixel in the order R, G, B, A, and the whole region must lie
// within it, since no clipping is done. Pixels are overwritten, not blended, so transparent parts
// of the icon also clear what was there. An unknown name returns before the target is touched.
bool PlaceholderIcons::Draw(const PlaceholderImage& image, SDL_Surface* target, int x, int y) {
    const auto found = Drawers().find(image.draw);
    if (found == Drawers().end()) {
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.w, image.h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    found->second(Pen{cr, static_cast<double>(image.w), static_cast<double>(image.h), image.color,
                      image.accent.value_or(Rgba{255, 255, 255, 255}), image.label});
    cairo_destroy(cr);
    // Cairo may hold back drawing, so the flush has to come before the pixel memory is read
    // directly.
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied native-endian ARGB; the sheet is straight RGBA bytes.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < image.h; ++row) {
        // Both row steps use the byte stride of their own surface, because rows can be padded
        // beyond w * 4.
        const auto* src = reinterpret_cast<const std::uint32_t*>(data + row * stride);
        auto* dst = static_cast<std::uint8_t*>(target->pixels) + (y + row) * target->pitch + x * 4;
        for (int col = 0; col < image.w; ++col) {
            const std::uint32_t px = src[col];
            const std::uint8_t a = px >> 24;
            const auto unpremultiply = [a](std::uint32_t c) {
                // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) /
                // 128 = 128. Alpha 0 carries no colour and is kept from dividing by zero.
                return static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0);
            };
            dst[col * 4 + 0] = unpremultiply((px >> 16) & 0xff);
            dst[col * 4 + 1] = unpremultiply((px >> 8) & 0xff);
            dst[col * 4 + 2] = unpremultiply(px & 0xff);
            dst[col * 4 + 3] = a;
        }
    }
    // The pixel pointer belongs to the surface, so this can't come before the copy is finished.
    cairo_surface_destroy(surface);
    return true;
}

} // namespace tools
