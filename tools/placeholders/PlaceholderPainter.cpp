/*
 * Paints one placeholder image into its region of a surface. Paint tries a named icon first, then
 * a drawn picture, and falls back to a plain outlined shape with a label. The shape comes from a
 * signed distance that is turned into edge coverage, and both shape and label reach the target
 * through Blend. The code writes to the surface without locking it, so parallel calls must paint
 * separate regions.
 */
#include "tools/placeholders/PlaceholderPainter.h"

#include "engine/render/Font.h"
#include "tools/placeholders/PlaceholderDrawing.h"
#include "tools/placeholders/PlaceholderIcons.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace tools {
namespace {

// Steps rows by the pitch in bytes, which may exceed w * 4. It does no bounds check, so x and y
// must lie within a surface of 4 bytes per pixel.
std::uint8_t* PixelAt(SDL_Surface* s, int x, int y) {
    return static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

// Straight-alpha "over" of one colour with extra coverage.
void Blend(std::uint8_t* dst, const std::array<std::uint8_t, 4>& src, float coverage) {
    // An opaque colour at full coverage hides what is below, so the bulk of a fill skips the float
    // maths.
    if (coverage >= 1.0f && src[3] == 255) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        dst[3] = 255;
        return;
    }
    const float sa = src[3] / 255.0f * coverage;
    const float da = dst[3] / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f) {
        return;
    }
    for (int c = 0; c < 3; ++c) {
        // Dividing by the resulting alpha keeps the colour unpremultiplied. Opaque white at half
        // coverage over opaque black gives 127.5 + 0.5, stored as 128. The early return above
        // prevents a division by zero.
        dst[c] = static_cast<std::uint8_t>((src[c] * sa + dst[c] * da * (1.0f - sa)) / oa + 0.5f);
    }
    dst[3] = static_cast<std::uint8_t>(oa * 255.0f + 0.5f);
}

// Signed distance (negative inside) from a point to the shape, in pixels.
float Distance(const PlaceholderImage& image, float radius, float px, float py) {
    const float hw = image.w / 2.0f, hh = image.h / 2.0f;
    const float qx = std::fabs(px - hw), qy = std::fabs(py - hh);
    if (image.shape == "circle") {
        // Scales the distance from the centre so that the edge is at 1. This is exact for a true
        // circle and approximate for an ellipse: at 100 by 50, a point 40 pixels right of the
        // centre gets -5, though the edge is 10 away.
        const float k = std::sqrt((qx / hw) * (qx / hw) + (qy / hh) * (qy / hh));
        return (k - 1.0f) * std::min(hw, hh);
    }
    const float r = image.shape == "roundrect" ? radius : 0.0f;
    // Measures to a box shrunk by r and then takes r off, which rounds the corners. At 100 by 100
    // with r 20, the corner point gives 28.3 - 20 = 8.3, so it lies outside.
    const float dx = qx - (hw - r), dy = qy - (hh - r);
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f) - r;
}

} // namespace

// An unknown icon name is not an error here; painting simply goes on with the next kind.
// PaintLabel runs just for plain shapes.
void PlaceholderPainter::Paint(const PlaceholderImage& image, SDL_Surface* target, int x, int y) {
    if (!image.draw.empty() && PlaceholderIcons::Draw(image, target, x, y)) {
        return;
    }
    if (PlaceholderDrawing::Paint(image, target, x, y)) {
        return;
    }
    PaintShape(image, target, x, y);
    PaintLabel(image, target, x, y);
}

void PlaceholderPainter::PaintShape(const PlaceholderImage& image, SDL_Surface* target, int x, int y) {
    const float side = static_cast<float>(std::min(image.w, image.h));
    float radius = side * 0.2f;
    if (image.border) {
        const auto& b = *image.border;
        // Keeps the rounding inside the narrowest border so that slicing doesn't stretch it:
        // borders of 10 on a 100 pixel image give 10 * 0.8 = 8.
        radius = std::max(2.0f, std::min({b[0], b[1], b[2], b[3], radius}) * 0.8f);
    }
    const float outline = std::clamp(side / 30.0f, 1.0f, 6.0f);
    const std::array<std::uint8_t, 4> edge{static_cast<std::uint8_t>(image.color[0] * 0.55f),
                                           static_cast<std::uint8_t>(image.color[1] * 0.55f),
                                           static_cast<std::uint8_t>(image.color[2] * 0.55f), image.color[3]};
    // Pixels well inside the shape are plain fill: only the band near the
    // edge needs the distance field.
    const float cornerBand = (image.shape == "rect"     ? 0.0f
                              : image.shape == "circle" ? side / 2
                                                        : radius) +
                             outline + 1.0f;
    for (int row = 0; row < image.h; ++row) {
        // Tests the pixel's centre. For a 100 by 100 roundrect the band is 20 + 3.33 + 1, so rows
        // 24 to 75 qualify for the quick fill.
        const bool rowInside = row + 0.5f > cornerBand && image.h - row - 0.5f > cornerBand;
        for (int col = 0; col < image.w; ++col) {
            if (rowInside && image.shape != "circle" && col + 0.5f > outline + 1.0f &&
                image.w - col - 0.5f > outline + 1.0f) {
                // Straight run between the side outlines: copy the fill.
                const int end = image.w - static_cast<int>(std::ceil(outline + 1.0f));
                // Advances the outer loop's own counter, so the columns after the run continue
                // with the distance test and get their outline.
                for (; col < end; ++col) {
                    Blend(PixelAt(target, x + col, y + row), image.color, 1.0f);
                }
            }
            if (col >= image.w) {
                break;
            }
            const float d = Distance(image, radius, col + 0.5f, row + 0.5f);
            // Spreads the edge over one pixel: a centre exactly on the outline is half covered,
            // and one half a pixel inside is full.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0.0f) {
                continue;
            }
            std::uint8_t* p = PixelAt(target, x + col, y + row);
            const float inner = std::clamp(-d - outline + 0.5f, 0.0f, 1.0f);
            // The edge colour goes on first and the fill covers it where the pixel is deeper than
            // the outline, so both borders of the outline are smooth.
            Blend(p, edge, cover);
            if (inner > 0.0f) {
                Blend(p, image.color, inner);
            }
        }
    }
}

void PlaceholderPainter::PaintLabel(const PlaceholderImage& image, SDL_Surface* target, int x, int y) {
    // Sliced frames carry the UI's own text and stretch their centre, so a
    // label there would clash and distort; their colour tells them apart.
    if (image.label.empty() || image.border || image.w < 8 || image.h < 8) {
        return;
    }
    // Weighs the channels by perceived brightness. Mid grey gives 0.5 and gets white ink; yellow
    // gives about 0.89 and gets dark ink.
    const float lum = (0.299f * image.color[0] + 0.587f * image.color[1] + 0.114f * image.color[2]) / 255.0f;
    const std::array<std::uint8_t, 4> ink = lum > 0.6f ? std::array<std::uint8_t, 4>{20, 20, 20, 255}
                                                       : std::array<std::uint8_t, 4>{255, 255, 255, 255};
    // The font engine is shared by all painting threads.
    static std::mutex fontMutex;
    std::unique_lock lock(fontMutex);
    int size = std::clamp(static_cast<int>(image.h * 0.4f), 6, 72);
    SDL_Surface* text = nullptr;
    // Renders, measures and shrinks in proportion, at most four times: text 180 wide in a room of
    // 90 goes from size 40 to 20. If the last try is still too large, it is kept and cut off by
    // the region test below.
    for (int attempt = 0; attempt < 4 && size >= 6; ++attempt) {
        auto font = engine::Font::Get("", size);
        if (!font) {
            return;
        }
        // Frees the previous attempt; on the first pass the pointer is null, which SDL accepts.
        SDL_FreeSurface(text);
        text = font->RenderLine(image.label);
        if (!text) {
            return;
        }
        const float room = image.w * 0.9f;
        if (text->w <= room && text->h <= image.h) {
            break;
        }
        const float shrink = std::min(room / text->w, static_cast<float>(image.h) / text->h);
        const int next = static_cast<int>(size * shrink);
        if (next < 6) {
            SDL_FreeSurface(text);
            return;
        }
        // Forces progress when rounding gives the same size again.
        size = next == size ? size - 1 : next;
    }
    if (!text) {
        return;
    }
    // RGBA32 puts alpha in the fourth byte on any byte order, as the blending below expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(text);
    // From here on the work is on a private copy, so other threads can use the font while this one
    // blends.
    lock.unlock();
    if (!rgba) {
        return;
    }
    const int ox = x + (image.w - rgba->w) / 2;
    const int oy = y + (image.h - rgba->h) / 2;
    for (int row = 0; row < rgba->h; ++row) {
        for (int col = 0; col < rgba->w; ++col) {
            const int tx = ox + col, ty = oy + row;
            if (tx < x || ty < y || tx >= x + image.w || ty >= y + image.h) {
                continue;
            }
            // Just the alpha of the rendered text is used, as coverage for the ink.
            const std::uint8_t alpha = PixelAt(rgba, col, row)[3];
            if (alpha > 0) {
                Blend(PixelAt(target, tx, ty), ink, alpha / 255.0f);
            }
        }
    }
    SDL_FreeSurface(rgba);
}

} // namespace tools
