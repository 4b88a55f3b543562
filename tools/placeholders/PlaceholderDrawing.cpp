#include "tools/placeholders/PlaceholderDrawing.h"
#include "tools/placeholders/PlaceholderShapes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace tools {
namespace {

constexpr double kPi = 3.14159265358979;

// Components run from 0 to 1 and are not multiplied by alpha. Leaving out the fourth value gives
// an opaque colour.
struct Rgb {
    double r, g, b, a = 1.0;
};

// Turns bytes into fractions, for example 51 into 0.2.
Rgb Of(const std::array<std::uint8_t, 4>& c) {
    return {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3] / 255.0};
}
// Goes from a at t = 0 to b at t = 1, alpha included. t is not clamped, so callers keep it within
// that range.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgb Darker(Rgb c, double k) {
    return Mix(c, {0, 0, 0, c.a}, k);
}
Rgb Lighter(Rgb c, double k) {
    return Mix(c, {1, 1, 1, c.a}, k);
}
// The extra alpha multiplies the colour's own, so an already translucent colour becomes fainter
// still.
void Set(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}
// Only adds to the current path, so several ellipses can be collected and painted by one fill.
// Both radii must be above zero, because a scale of zero cannot be inverted.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path cairo would draw a line from the last point to the start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring the scale keeps the path but not the stretching, so a later stroke has an even
    // width all round.
    cairo_restore(cr);
}
void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double width) {
    Set(cr, fill);
    // The fill has to keep the path for the outline, and the stroke then clears it for the next
    // shape. Half of the line's width lies outside the shape.
    cairo_fill_preserve(cr);
    Set(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}
// A cheap repeatable scatter for petals, drops and stars.
double Hash(int i, int salt) {
    // Keeps the fractional part, from 0 up to but not including 1. Subtracting the floor also
    // works for negative values: -0.3 gives 0.7. A different salt gives another series for the
    // same i, which is how callers keep position, size and colour of one item from following each
    // other.
    const double v = std::sin(i * 12.9898 + salt * 78.233) * 43758.5453;
    return v - std::floor(v);
}

// The sprites and the bodies use the same skin colours, so that a lid or face patch blends with
// the head beneath it.
const Rgb kSkin{1.0, 0.88, 0.79};
const Rgb kSkinShade{0.93, 0.74, 0.64};
const Rgb kInk{0.22, 0.14, 0.16};

// ---- Characters (body space: 512 x 1024, y down) ----

void DrawHairBack(cairo_t* cr, Rgb hair) {
    Ellipse(cr, 256, 205, 168, 150);
    FillStroke(cr, hair, Darker(hair, 0.35), 5);
}

// Only "pose2" gives the costume. Any other style, also the empty one passed for stills, gives the
// plain shirt.
void DrawBody(cairo_t* cr, Rgb cloth, const std::string& style) {
    const bool costume = style == "pose2";
    // Neck.
    cairo_rectangle(cr, 224, 330, 64, 100);
    // The neck reaches down to y = 430, a little below the top of the torso at 420, so no gap
    // shows between them.
    Set(cr, kSkinShade);
    cairo_fill(cr);
    // Torso with shoulders.
    cairo_move_to(cr, 70, 1024);
    cairo_curve_to(cr, 70, 600, 80, 450, 180, 420);
    cairo_line_to(cr, 332, 420);
    cairo_curve_to(cr, 432, 450, 442, 600, 442, 1024);
    cairo_close_path(cr);
    // The costume's torso is dark whatever the cloth colour is. That colour then shows in the bow
    // tie and the outline.
    FillStroke(cr, costume ? Rgb{0.16, 0.16, 0.2} : cloth, Darker(cloth, 0.45), 6);
    if (costume) {
        // A waiter's vest over a white shirt, with a bow tie.
        cairo_move_to(cr, 200, 420);
        cairo_line_to(cr, 256, 640);
        cairo_line_to(cr, 312, 420);
        cairo_close_path(cr);
        Set(cr, {0.97, 0.97, 0.97});
        cairo_fill(cr);
        // Two triangles that meet at the knot (256, 455) form one path, so a single call fills and
        // outlines both.
        cairo_move_to(cr, 256, 455);
        cairo_line_to(cr, 206, 430);
        cairo_line_to(cr, 206, 482);
        cairo_close_path(cr);
        cairo_move_to(cr, 256, 455);
        cairo_line_to(cr, 306, 430);
        cairo_line_to(cr, 306, 482);
        cairo_close_path(cr);
        FillStroke(cr, cloth, Darker(cloth, 0.5), 3);
        for (int i = 0; i < 3; ++i) {
            Ellipse(cr, 256, 680 + i * 70, 9, 9);
            Set(cr, {0.85, 0.75, 0.4});
            cairo_fill(cr);
        }
    } else {
        // An open collar and a pocket.
        cairo_move_to(cr, 206, 420);
        cairo_line_to(cr, 256, 520);
        cairo_line_to(cr, 306, 420);
        cairo_close_path(cr);
        Set(cr, kSkinShade);
        cairo_fill(cr);
        // Left open on purpose of the stroke: only the two collar edges are drawn, over the
        // borders of the skin triangle.
        cairo_move_to(cr, 190, 415);
        cairo_line_to(cr, 256, 530);
        cairo_line_to(cr, 322, 415);
        Set(cr, Lighter(cloth, 0.6));
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        RoundRectPath(cr, 300, 600, 80, 70, 10);
        Set(cr, Darker(cloth, 0.2));
        cairo_fill(cr);
    }
}

// Draws no eyes or mouth. They come from the separate sprites, or from DrawFigure for the "mob"
// style.
void DrawHead(cairo_t* cr) {
    // The ears come first so that the face covers their inner halves.
    Ellipse(cr, 122, 268, 22, 34);
    Ellipse(cr, 390, 268, 22, 34);
    FillStroke(cr, kSkin, kSkinShade, 3);
    Ellipse(cr, 256, 250, 134, 152);
    FillStroke(cr, kSkin, kSkinShade, 4);
    // Nose.
    cairo_move_to(cr, 256, 290);
    cairo_line_to(cr, 250, 308);
    Set(cr, kSkinShade);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Must follow the head, since the bangs fall over the forehead. The outline runs from the left
// temple over the crown to the right one and returns along the three points to where it began.
void DrawFringe(cairo_t* cr, Rgb hair) {
    cairo_move_to(cr, 104, 280);
    cairo_curve_to(cr, 90, 120, 180, 60, 256, 62);
    cairo_curve_to(cr, 332, 60, 422, 120, 408, 280);
    // Bangs: three points falling over the forehead.
    cairo_curve_to(cr, 392, 220, 370, 190, 350, 175);
    cairo_curve_to(cr, 340, 215, 318, 225, 300, 232);
    cairo_curve_to(cr, 300, 200, 288, 180, 262, 168);
    cairo_curve_to(cr, 246, 205, 220, 222, 190, 228);
    cairo_curve_to(cr, 196, 200, 190, 185, 176, 172);
    cairo_curve_to(cr, 150, 200, 128, 235, 104, 280);
    cairo_close_path(cr);
    FillStroke(cr, hair, Darker(hair, 0.35), 5);
    // A shine on the hair.
    cairo_move_to(cr, 170, 110);
    cairo_curve_to(cr, 200, 90, 240, 84, 270, 88);
    Set(cr, Lighter(hair, 0.5), 0.8);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

void DrawFigure(cairo_t* cr, const PlaceholderImage& image) {
    const Rgb hair = Of(image.color);
    // Without an accent the cloth is halfway between the hair and a slate blue, so a red of 0.9 in
    // the hair gives (0.9 + 0.3) / 2 = 0.6.
    const Rgb cloth = image.accent ? Of(*image.accent) : Mix(hair, {0.3, 0.35, 0.5}, 0.5);
    // From here on the coordinates are in body space. Width and height scale separately, so an
    // image that is not twice as high as wide comes out stretched.
    cairo_scale(cr, image.w / 512.0, image.h / 1024.0);
    DrawHairBack(cr, hair);
    DrawBody(cr, cloth, image.style);
    DrawHead(cr);
    DrawFringe(cr, hair);
    if (image.style == "mob") {
        // Minor characters come in one piece: a plain face of their own.
        for (double ex : {201.0, 311.0}) {
            Ellipse(cr, ex, 258, 12, 15);
            Set(cr, kInk);
            cairo_fill(cr);
        }
        cairo_move_to(cr, 230, 340);
        cairo_curve_to(cr, 245, 352, 267, 352, 282, 340);
        Set(cr, kInk);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

// Eyes sprite: 230 x 100, centred at the body's (256, 254).
void DrawEye(cairo_t* cr, double cx, double cy, Rgb iris, const std::string& style, bool left) {
    // Mirrors the slanted brows. In the sprite the left one starts at x = 90 and the right one at
    // 140, both at the inner, higher end.
    const double side = left ? -1 : 1;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Brows: soft arcs, or straight and slanted for the serious eyes.
    if (style == "open_b") {
        cairo_move_to(cr, cx - 30 * side, cy - 40);
        cairo_line_to(cr, cx + 30 * side, cy - 30);
    } else {
        cairo_move_to(cr, cx - 30, cy - 35);
        cairo_curve_to(cr, cx - 12, cy - 46, cx + 12, cy - 46, cx + 30, cy - 35);
    }
    Set(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // A closed eye is one downward arc under the brow, so the eyeball and lash line below are
    // skipped.
    if (style == "closed") {
        cairo_move_to(cr, cx - 30, cy + 2);
        cairo_curve_to(cr, cx - 12, cy + 18, cx + 12, cy + 18, cx + 30, cy + 2);
        Set(cr, kInk);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        return;
    }
    Ellipse(cr, cx, cy, 30, 24);
    Set(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_save(cr);
    // The fill above has used up the path, so the ellipse is built again as the clip. It keeps the
    // iris and the half-closed lid inside the white of the eye.
    Ellipse(cr, cx, cy, 30, 24);
    cairo_clip(cr);
    Ellipse(cr, cx, cy + 2, 18, 22);
    Set(cr, iris);
    cairo_fill(cr);
    Ellipse(cr, cx, cy + 3, 9, 11);
    Set(cr, {0.05, 0.05, 0.08});
    cairo_fill(cr);
    Ellipse(cr, cx - 7, cy - 7, 5, 5);
    Set(cr, {1, 1, 1});
    cairo_fill(cr);
    if (style == "half") {
        // The lid comes down over the upper half.
        cairo_rectangle(cr, cx - 36, cy - 30, 72, 30);
        // The rectangle is 72 wide and the eye only 60, and the clip trims the rest. It is drawn
        // last to cover the upper half of iris and pupil.
        Set(cr, kSkin);
        cairo_fill(cr);
    }
    // Ends the clip, because the lash line reaches 3 units past the eye on both sides.
    cairo_restore(cr);
    // The lash line sits on the lid.
    const double lid = style == "half" ? cy : cy - 21;
    cairo_move_to(cr, cx - 33, lid + 5);
    cairo_curve_to(cr, cx - 15, lid - 7, cx + 15, lid - 7, cx + 33, lid + 5);
    Set(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void DrawEyes(cairo_t* cr, const PlaceholderImage& image) {
    const Rgb iris = Darker(Of(image.color), 0.25);
    cairo_scale(cr, image.w / 230.0, image.h / 100.0);
    // The sprite's middle is x = 115, so 60 and 170 lie 55 to each side and land on 201 and 311
    // when the sprite is centred at the body's 256.
    DrawEye(cr, 60, 56, iris, image.style, true);
    DrawEye(cr, 170, 56, iris, image.style, false);
}

// Mouth sprite: 120 x 50, centred at the body's (256, 340).
void DrawMouth(cairo_t* cr, const PlaceholderImage& image) {
    cairo_scale(cr, image.w / 120.0, image.h / 50.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Rgb lip{0.75, 0.3, 0.35};
    // A style other than "open" and "smile" gets the calm line at the end.
    if (image.style == "open") {
        Ellipse(cr, 60, 25, 18, 14);
        FillStroke(cr, {0.55, 0.12, 0.18}, kInk, 3);
        Ellipse(cr, 60, 32, 10, 5);
        Set(cr, {0.95, 0.5, 0.55});
        cairo_fill(cr);
    } else if (image.style == "smile") {
        cairo_move_to(cr, 34, 18);
        cairo_curve_to(cr, 44, 40, 76, 40, 86, 18);
        // Closing the path draws the straight upper edge of the smile, so that it can be filled.
        cairo_close_path(cr);
        FillStroke(cr, {0.6, 0.15, 0.2}, kInk, 3);
    } else {
        cairo_move_to(cr, 44, 24);
        cairo_curve_to(cr, 52, 29, 68, 29, 76, 24);
        Set(cr, lip);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
}

// A still's face part (400 x 300): a close-up face drawn over the still.
void DrawFace(cairo_t* cr, const PlaceholderImage& image) {
    const Rgb hair = Of(image.color);
    cairo_scale(cr, image.w / 400.0, image.h / 300.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // This style is an opaque head with its own hair and closed eyes. The other styles paint a
    // soft patch over the face beneath and return no hair.
    if (image.style == "head") {
        // A tilted head with its hair: masked by the picture below it while fading.
        Ellipse(cr, 200, 160, 150, 135);
        FillStroke(cr, hair, Darker(hair, 0.35), 5);
        Ellipse(cr, 200, 185, 115, 105);
        FillStroke(cr, kSkin, kSkinShade, 4);
        cairo_move_to(cr, 85, 150);
        cairo_curve_to(cr, 110, 60, 290, 60, 315, 150);
        cairo_curve_to(cr, 260, 120, 150, 120, 85, 150);
        Set(cr, hair);
        cairo_fill(cr);
        for (double ex : {160.0, 240.0}) {
            cairo_move_to(cr, ex - 20, 190);
            cairo_curve_to(cr, ex - 8, 202, ex + 8, 202, ex + 20, 190);
            Set(cr, kInk);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        }
        return;
    }
    // Blushing cheeks and a happy or surprised face, over the still's own face.
    cairo_pattern_t* skin = cairo_pattern_create_radial(200, 165, 90, 200, 165, 150);
    // The skin is opaque up to 90 units from the centre and fades to nothing at 150. This hides
    // the features underneath without a visible edge at the sides.
    cairo_pattern_add_color_stop_rgba(skin, 0, kSkin.r, kSkin.g, kSkin.b, 1.0);
    cairo_pattern_add_color_stop_rgba(skin, 1, kSkin.r, kSkin.g, kSkin.b, 0.0);
    Ellipse(cr, 200, 165, 150, 120);
    cairo_set_source(cr, skin);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, and this call only gives up ours. The
    // gradients further down are handled in the same way.
    cairo_pattern_destroy(skin);
    for (double bx : {110.0, 290.0}) {
        Ellipse(cr, bx, 185, 38, 18);
        Set(cr, {1.0, 0.55, 0.6}, 0.55);
        cairo_fill(cr);
    }
    // Besides "head" only "surprised" is told apart, so any other style gives the happy face.
    const bool surprised = image.style == "surprised";
    for (double ex : {140.0, 260.0}) {
        if (surprised) {
            Ellipse(cr, ex, 130, 18, 24);
            FillStroke(cr, {1, 1, 1}, kInk, 5);
            Ellipse(cr, ex, 134, 9, 12);
            Set(cr, Darker(hair, 0.3));
            cairo_fill(cr);
        } else {
            cairo_move_to(cr, ex - 26, 138);
            cairo_curve_to(cr, ex - 12, 118, ex + 12, 118, ex + 26, 138);
            Set(cr, kInk);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
        }
    }
    if (surprised) {
        Ellipse(cr, 200, 225, 16, 20);
        FillStroke(cr, {0.55, 0.12, 0.18}, kInk, 3);
    } else {
        cairo_move_to(cr, 168, 215);
        cairo_curve_to(cr, 180, 240, 220, 240, 232, 215);
        Set(cr, kInk);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

// ---- Scenes (any size; drawn in a 1126 x 2000 frame) ----

void Sky(cairo_t* cr, Rgb top, Rgb bottom, double h) {
    // Fills the full frame width from the top down to h. The caller must already have scaled to
    // the 1126 x 2000 frame.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, 1126, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void DrawRoom(cairo_t* cr, Rgb tone) {
    const Rgb wall = Lighter(tone, 0.55);
    // The sky gradient serves as the wall here and stops at 1400, where the floor begins.
    Sky(cr, Lighter(wall, 0.3), wall, 1400);
    // Floor boards.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 1400, 0, 2000);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.45, 0.32);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.3, 0.2);
    cairo_rectangle(cr, 0, 1400, 1126, 600);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 8; ++i) {
        // The gaps between the lines widen from 60 at the wall to 260 at the front edge, which
        // gives the floor its depth. The first line runs from x = 353 to -347, and what lies
        // outside the picture is cut off.
        cairo_move_to(cr, 563 + (i - 3.5) * 60, 1400);
        cairo_line_to(cr, 563 + (i - 3.5) * 260, 2000);
    }
    Set(cr, {0.35, 0.22, 0.15}, 0.5);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A window with daylight, curtains and a shelf.
    RoundRectPath(cr, 300, 300, 526, 600, 16);
    FillStroke(cr, {0.75, 0.88, 1.0}, {0.95, 0.95, 0.95}, 24);
    cairo_move_to(cr, 563, 300);
    cairo_line_to(cr, 563, 900);
    cairo_move_to(cr, 300, 600);
    cairo_line_to(cr, 826, 600);
    Set(cr, {0.95, 0.95, 0.95});
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    // The curtains cover 190 to 310 and 816 to 936, so each overlaps the window, which spans 300
    // to 826, by 10.
    for (double cx : {250.0, 876.0}) {
        RoundRectPath(cr, cx - 60, 260, 120, 720, 40);
        Set(cr, Darker(tone, 0.1), 0.9);
        cairo_fill(cr);
    }
    RoundRectPath(cr, 80, 1150, 360, 40, 8);
    Set(cr, {0.5, 0.35, 0.25});
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // The books are 110 high and start at 1040, so they stand exactly on the shelf at 1150.
        // The last one ends at x = 396, inside the shelf's end at 440.
        RoundRectPath(cr, 100 + i * 62, 1040, 48, 110, 6);
        Set(cr, Mix(tone, {0.2, 0.4, 0.7}, Hash(i, 3)));
        cairo_fill(cr);
    }
}

void DrawStreet(cairo_t* cr, Rgb tone) {
    Sky(cr, {0.55, 0.75, 0.95}, {0.9, 0.92, 0.98}, 1300);
    // Buildings of varied heights with windows.
    for (int i = 0; i < 6; ++i) {
        // The first building starts at -40 and the last ends at 1150, so the row runs past both
        // edges of the picture.
        const double x = i * 200 - 40;
        // Tops lie between 420 and 840, and the height is taken from the top so that each building
        // ends at 1400.
        const double top = 420 + Hash(i, 1) * 420;
        RoundRectPath(cr, x, top, 190, 1400 - top, 6);
        Set(cr, Mix(Lighter(tone, 0.4), {0.7, 0.7, 0.75}, Hash(i, 2)));
        cairo_fill(cr);
        // The windows of one building are collected in a single path and filled once after the
        // loops. Each row has three, at 25, 85 and 145 from the building's left side.
        for (double wy = top + 50; wy < 1250; wy += 110) {
            for (double wx = x + 25; wx < x + 170; wx += 60) {
                cairo_rectangle(cr, wx, wy, 34, 56);
            }
        }
        Set(cr, {0.85, 0.93, 1.0}, 0.9);
        cairo_fill(cr);
    }
    // Pavement and road.
    cairo_rectangle(cr, 0, 1400, 1126, 600);
    Set(cr, {0.62, 0.62, 0.66});
    cairo_fill(cr);
    // The kerb spans 1380 to 1420 and covers the line where the buildings meet the pavement, so it
    // has to come after both.
    cairo_rectangle(cr, 0, 1380, 1126, 40);
    Set(cr, {0.8, 0.8, 0.82});
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, 40 + i * 200, 1700, 120, 22);
    }
    Set(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
    // A street lamp.
    cairo_rectangle(cr, 930, 900, 18, 500);
    Set(cr, {0.25, 0.27, 0.3});
    cairo_fill(cr);
    // Centred at 939, the middle of the pole, which spans 930 to 948.
    Ellipse(cr, 939, 890, 40, 30);
    Set(cr, {1.0, 0.95, 0.7});
    cairo_fill(cr);
}

void DrawSea(cairo_t* cr, Rgb tone) {
    (void)tone;
    // The scene's colours are fixed, so the image's colour has no effect here. The sky ends at the
    // horizon at 1000.
    Sky(cr, {0.45, 0.72, 0.98}, {0.85, 0.93, 1.0}, 1000);
    Ellipse(cr, 860, 330, 90, 90);
    Set(cr, {1.0, 0.96, 0.75});
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 1000, 0, 1500);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.45, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.25, 0.7, 0.85);
    // The water goes down to 1520, below the curved edge of the sand drawn later, so no gap opens
    // between them.
    cairo_rectangle(cr, 0, 1000, 1126, 520);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int row = 0; row < 6; ++row) {
        const double y = 1060 + row * 75;
        cairo_move_to(cr, 0, y);
        // Each wave is 80 wide. The last starts at 1120 and runs off the right edge, so the line
        // has no visible end.
        for (double x = 0; x < 1126; x += 80) {
            cairo_curve_to(cr, x + 20, y - 14, x + 60, y - 14, x + 80, y);
        }
        Set(cr, {1, 1, 1}, 0.35);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // Sand.
    cairo_move_to(cr, 0, 1500);
    cairo_curve_to(cr, 300, 1460, 800, 1540, 1126, 1480);
    cairo_line_to(cr, 1126, 2000);
    cairo_line_to(cr, 0, 2000);
    cairo_close_path(cr);
    Set(cr, {0.96, 0.88, 0.7});
    cairo_fill(cr);
}

void DrawNight(cairo_t* cr, Rgb tone) {
    // Only the lower end of the sky takes on a quarter of the image's colour, and the top stays
    // the same dark blue.
    Sky(cr, {0.03, 0.04, 0.15}, Mix({0.15, 0.12, 0.35}, tone, 0.25), 2000);
    for (int i = 0; i < 160; ++i) {
        // Position, radius and brightness each use their own salt. Stars stay above 1500, and the
        // hills drawn last cover those that come too low.
        const double x = Hash(i, 7) * 1126, y = Hash(i, 11) * 1500;
        const double r = 1.5 + Hash(i, 13) * 3.5;
        Ellipse(cr, x, y, r, r);
        Set(cr, {1, 1, 0.9}, 0.5 + Hash(i, 17) * 0.5);
        cairo_fill(cr);
    }
    // A crescent: the moon with a disc cut out of it, over the sky.
    cairo_push_group(cr);
    // Drawn in a group of its own, so that clearing the second disc removes only part of the moon.
    // Directly on the picture it would cut a transparent hole into the sky.
    Ellipse(cr, 820, 360, 110, 110);
    Set(cr, {1.0, 0.97, 0.82});
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Ellipse(cr, 865, 330, 100, 100);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Makes the finished crescent the source, and the paint then lays it over the sky and stars.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Hills and a skyline.
    cairo_move_to(cr, 0, 1600);
    cairo_curve_to(cr, 300, 1450, 700, 1650, 1126, 1500);
    cairo_line_to(cr, 1126, 2000);
    cairo_line_to(cr, 0, 2000);
    cairo_close_path(cr);
    Set(cr, {0.04, 0.05, 0.1});
    cairo_fill(cr);
}

void DrawScene(cairo_t* cr, const PlaceholderImage& image) {
    cairo_scale(cr, image.w / 1126.0, image.h / 2000.0);
    const Rgb tone = Of(image.color);
    // An unknown style falls through to the room, so a scene is never left empty.
    if (image.style == "street") {
        DrawStreet(cr, tone);
    } else if (image.style == "sea") {
        DrawSea(cr, tone);
    } else if (image.style == "night") {
        DrawNight(cr, tone);
    } else {
        DrawRoom(cr, tone);
    }
}

// A still: a framed picture of him, head and shoulders, over a soft scene.
void DrawStill(cairo_t* cr, const PlaceholderImage& image) {
    const Rgb hair = Of(image.color);
    cairo_scale(cr, image.w / 1126.0, image.h / 2000.0);
    // The inner circle sits 100 higher than the outer one, which moves the light patch up behind
    // the head.
    cairo_pattern_t* g = cairo_pattern_create_radial(563, 900, 100, 563, 1000, 1200);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.88);
    const Rgb edge = Mix(hair, {1.0, 0.8, 0.85}, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 1, edge.r, edge.g, edge.b);
    cairo_rectangle(cr, 0, 0, 1126, 2000);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Him, large: the body drawing scaled up around the face at the centre,
    // inside the frame.
    cairo_save(cr);
    // Keeps the enlarged figure inside the frame. At this scale the body reaches about y = 3012,
    // far below the picture.
    cairo_rectangle(cr, 100, 70, 926, 1860);
    cairo_clip(cr);
    // The face centre (256, 250) in body space lands on (563, 1000), the middle of the frame. The
    // shift must come before the scale, because it is measured in frame units.
    cairo_translate(cr, 563 - 256 * 2.6, 1000 - 250 * 2.6);
    cairo_scale(cr, 2.6, 2.6);
    DrawHairBack(cr, hair);
    // The empty style gives the plain shirt. The cloth is mixed from the hair colour, and an
    // accent set in the image is not used for stills.
    DrawBody(cr, Mix(hair, {0.3, 0.35, 0.5}, 0.5), "");
    DrawHead(cr);
    DrawFringe(cr, hair);
    // Drops both the clip and the enlargement, so the face and the gilt frame below are placed in
    // frame units again.
    cairo_restore(cr);
    // His calm face where the still's face parts (400 x 300 at the centre) lie over it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A face part of 400 x 300 centred here starts at (363, 850). These eyes are then at x = 140
    // and 260 and y = 135 within it, right under the eyes that DrawFace paints, so move both
    // together.
    for (double ex : {503.0, 623.0}) {
        cairo_move_to(cr, ex - 26, 985);
        cairo_curve_to(cr, ex - 10, 972, ex + 10, 972, ex + 26, 985);
        Set(cr, kInk);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 543, 1068);
    cairo_curve_to(cr, 555, 1075, 571, 1075, 583, 1068);
    // Uses the ink and line width still set from the eye loop.
    cairo_stroke(cr);
    // The gilt frame, inside what the screen shows of the still.
    cairo_rectangle(cr, 100, 70, 926, 1860);
    // The line is 40 wide and centred on the edge of the clip, so it covers 20 on each side and
    // hides where the figure was cut off.
    Set(cr, {0.78, 0.62, 0.3});
    cairo_set_line_width(cr, 40);
    cairo_stroke(cr);
    cairo_rectangle(cr, 132, 102, 862, 1796);
    Set(cr, {0.95, 0.85, 0.55});
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

// Works in the image's own pixels without a fixed frame, since a plain gradient has no shapes to
// place.
void DrawWash(cairo_t* cr, const PlaceholderImage& image) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, image.h);
    const Rgb c = Of(image.color);
    // The wash is stronger at the top and weaker at the bottom: an alpha of 0.5 runs from 0.7 to
    // 0.3. Cairo limits values above 1 to 1.
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a * 1.4);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, c.a * 0.6);
    cairo_rectangle(cr, 0, 0, image.w, image.h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void DrawOverlay(cairo_t* cr, const PlaceholderImage& image) {
    cairo_scale(cr, image.w / 1126.0, image.h / 2000.0);
    const Rgb c = Of(image.color);
    // The sunset uses its own translucent colours over the whole picture and scatters nothing,
    // hence the early return.
    if (image.style == "sunset") {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 2000);
        cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.55, 0.25, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.2, 0.45, 0.15);
        cairo_rectangle(cr, 0, 0, 1126, 2000);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        return;
    }
    for (int i = 0; i < 90; ++i) {
        // The salts do not depend on the style, so rain, sparkles and petals appear at the same 90
        // places. The rest of the picture stays transparent.
        const double x = Hash(i, 5) * 1126, y = Hash(i, 9) * 2000;
        if (image.style == "rain") {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 18, y + 90);
            Set(cr, {0.85, 0.9, 1.0}, 0.55);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        } else if (image.style == "sparkle") {
            const double r = 8 + Hash(i, 21) * 18;
            cairo_move_to(cr, x, y - r);
            // Both control points lie in the centre, which pulls the sides inwards and makes a
            // star with four points. Its radius is between 8 and 26.
            cairo_curve_to(cr, x, y, x, y, x + r, y);
            cairo_curve_to(cr, x, y, x, y, x, y + r);
            cairo_curve_to(cr, x, y, x, y, x - r, y);
            cairo_curve_to(cr, x, y, x, y, x, y - r);
            Set(cr, {1.0, 0.97, 0.75}, 0.85);
            cairo_fill(cr);
        } else {
            // Petals.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // Half a turn covers all directions, since an ellipse looks the same after 180
            // degrees. Only the petals take the image's colour.
            cairo_rotate(cr, Hash(i, 31) * kPi);
            Ellipse(cr, 0, 0, 16, 9);
            Set(cr, c, 0.85);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

// Replaces the target's pixels instead of blending with them. The target must have four bytes per
// pixel in the order red, green, blue, alpha, and the rectangle must lie within it, as nothing is
// clipped here.
void CopyOut(cairo_surface_t* surface, SDL_Surface* target, int x, int y, int w, int h) {
    // Cairo may still hold back drawing, so it has to be flushed before the pixels are read.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < h; ++row) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(data + row * stride);
        // Rows are found through the pitch of each surface, because a row in memory can be longer
        // than its visible pixels.
        auto* dst = static_cast<std::uint8_t*>(target->pixels) + (y + row) * target->pitch + x * 4;
        for (int col = 0; col < w; ++col) {
            const std::uint32_t p = src[col]; // premultiplied ARGB
            const int a = static_cast<int>(p >> 24);
            std::uint8_t* out = dst + col * 4;
            // Covers the fully transparent pixel, for which the division below would be by zero.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            const auto straight = [a](std::uint32_t v) {
                // Undoes the multiplication by alpha, with half of a added for rounding. With a =
                // 128 and v = 64 this is (16320 + 64) / 128 = 128. The limit of 255 keeps the
                // result within a byte.
                return static_cast<std::uint8_t>(std::min(255, static_cast<int>((v * 255 + a / 2) / a)));
            };
            out[0] = straight((p >> 16) & 0xff);
            out[1] = straight((p >> 8) & 0xff);
            out[2] = straight(p & 0xff);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
}

} // namespace

// Draws the image with its upper left corner at (x, y) of the target. The drawing functions share
// one signature, so a new shape needs only a function and a branch here.
bool PlaceholderDrawing::Paint(const PlaceholderImage& image, SDL_Surface* target, int x, int y) {
    using Draw = void (*)(cairo_t*, const PlaceholderImage&);
    Draw draw = nullptr;
    if (image.shape == "figure") {
        draw = DrawFigure;
    } else if (image.shape == "eyes") {
        draw = DrawEyes;
    } else if (image.shape == "mouth") {
        draw = DrawMouth;
    } else if (image.shape == "face") {
        draw = DrawFace;
    } else if (image.shape == "scene") {
        draw = DrawScene;
    } else if (image.shape == "still") {
        draw = DrawStill;
    } else if (image.shape == "wash") {
        draw = DrawWash;
    } else if (image.shape == "overlay") {
        draw = DrawOverlay;
    }
    if (!draw) {
        // An unknown shape is reported before anything is allocated, and the target stays
        // untouched.
        return false;
    }
    // A new image surface starts out fully transparent, so whatever a shape leaves free ends up as
    // clear pixels in the target.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.w, image.h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    draw(cr, image);
    // The context is done after drawing, but the surface must live until its pixels have been
    // copied.
    cairo_destroy(cr);
    CopyOut(surface, target, x, y, image.w, image.h);
    cairo_surface_destroy(surface);
    return true;
}

} // namespace tools
