/*
 * Turns one SpriteDraw into vertices and triangle indices. Build works out the sprite's uv rect
 * once, then picks a path by image type: a plain quad, up to nine quads for a sliced image, or a
 * cropped quad or triangle fan for a filled one. Both buffers are only appended to, and indices
 * are offset by the vertex count found on entry, so several images can share one pair of buffers.
 * Fills are computed on a unit square with t pointing up, and NormalisedVertex flips that to the
 * y-down rect and uv space.
 */
#include "engine/render/SpriteMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kEpsilon = 1e-5f;

ScreenRect SpriteUv(const Sprite* sprite) {
    if (!sprite || !sprite->texture) {
        return {0, 0, 1, 1};
    }
    const float tw = static_cast<float>(sprite->texture->Width());
    const float th = static_cast<float>(sprite->texture->Height());
    return {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.w / tw, sprite->rect.h / th};
}

// A point of the rect given in normalised coordinates with t upwards.
RenderVertex NormalisedVertex(const SpriteDraw& draw, const ScreenRect& uv, float s, float t) {
    // The same s and t pick both the position and the uv, so a partial fill crops the image
    // instead of squeezing it. t = 1 lands on rect.y, the top edge.
    const ScreenPoint local{draw.rect.x + s * draw.rect.w, draw.rect.y + (1.0f - t) * draw.rect.h};
    return {draw.transform.Apply(local), draw.color, {uv.x + s * uv.w, uv.y + (1.0f - t) * uv.h}};
}

// Brings an angle into the range from 0 up to 2 pi. fmod keeps the sign of its input, so -45
// degrees stays negative and needs a full turn added to become 315.
float WrapAngle(float radians) {
    float r = std::fmod(radians, 2.0f * kPi);
    return r < 0 ? r + 2.0f * kPi : r;
}

// Where a ray from p (inside or on the unit square) leaves the square.
std::pair<float, float> RayExit(float px, float py, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    float best = 1e9f;
    auto consider = [&](float t) {
        // Distances near zero are skipped because a start point lying on a side would otherwise
        // count as leaving through that side at once.
        if (t > kEpsilon && t < best) {
            best = t;
        }
    };
    // A ray almost parallel to a pair of sides ignores them, which avoids dividing by a value near
    // zero.
    if (dx > kEpsilon)
        consider((1.0f - px) / dx);
    if (dx < -kEpsilon)
        consider(-px / dx);
    if (dy > kEpsilon)
        consider((1.0f - py) / dy);
    if (dy < -kEpsilon)
        consider(-py / dy);
    // No side lies ahead of the ray, so the start point itself is returned.
    if (best > 1e8f) {
        best = 0.0f;
    }
    return {std::clamp(px + dx * best, 0.0f, 1.0f), std::clamp(py + dy * best, 0.0f, 1.0f)};
}

// A radial fill on the unit square, before the fill amount is applied.
struct RadialShape {
    float px, py; // fan centre
    float start;  // first edge angle (radians, counter-clockwise from +x, y up)
    float sweep;  // full angle at amount 1
};

RadialShape RadialFor(const FillSettings& fill) {
    const float deg = kPi / 180.0f;
    // The origin indexes four-entry tables below, so values outside 0 to 3 are clamped rather than
    // read past the end.
    const int o = std::clamp(fill.origin, 0, 3);
    switch (fill.method) {
    case FillMethod::Radial90: {
        static const float corners[4][3] = {{0, 0, 45}, {0, 1, -45}, {1, 1, -135}, {1, 0, 135}};
        // The third column is the angle pointing from the corner into the square. Half the sweep
        // is added or taken off to reach the first edge: origin 0 points at 45 degrees, so a
        // clockwise fill starts at 90 and turns down to 0, while a counter-clockwise one starts at
        // 0 and turns up to 90.
        const float inward = corners[o][2] * deg;
        return {corners[o][0], corners[o][1], inward + (fill.clockwise ? 45 : -45) * deg, 90 * deg};
    }
    case FillMethod::Radial180: {
        static const float edges[4][3] = {{0.5f, 0, 90}, {0, 0.5f, 0}, {0.5f, 1, -90}, {1, 0.5f, 180}};
        const float inward = edges[o][2] * deg;
        return {edges[o][0], edges[o][1], inward + (fill.clockwise ? 90 : -90) * deg, 180 * deg};
    }
    default: {
        static const float starts[4] = {-90, 0, 90, 180};
        return {0.5f, 0.5f, starts[o] * deg, 360 * deg};
    }
    }
}

} // namespace

void SpriteMesh::AddQuad(const ScreenRect& rect, const ScreenRect& uv, const ScreenTransform& transform,
                         RenderColor color, std::vector<RenderVertex>& vertices, std::vector<int>& indices) {
    // Empty rects add nothing. BuildSliced relies on this to drop cells whose border is zero or
    // whose middle has been squeezed away.
    if (rect.w <= 0.0f || rect.h <= 0.0f) {
        return;
    }
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({transform.Apply({rect.x, rect.y}), color, {uv.x, uv.y}});
    vertices.push_back({transform.Apply({rect.Right(), rect.y}), color, {uv.Right(), uv.y}});
    vertices.push_back({transform.Apply({rect.Right(), rect.Bottom()}), color, {uv.Right(), uv.Bottom()}});
    vertices.push_back({transform.Apply({rect.x, rect.Bottom()}), color, {uv.x, uv.Bottom()}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SpriteMesh::Build(const SpriteDraw& draw, std::vector<RenderVertex>& vertices,
                       std::vector<int>& indices) {
    const ScreenRect uv = SpriteUv(draw.sprite);
    switch (draw.type) {
    case ImageType::Sliced:
        // Without a sprite or a border the image falls through to the plain quad, so BuildSliced
        // can dereference draw.sprite unchecked.
        if (draw.sprite && !draw.sprite->border.IsZero()) {
            BuildSliced(draw, uv, vertices, indices);
            return;
        }
        break;
    case ImageType::Filled:
        BuildFilled(draw, uv, vertices, indices);
        return;
    case ImageType::Simple:
        break;
    }
    AddQuad(draw.rect, uv, draw.transform, draw.color, vertices, indices);
}

void SpriteMesh::BuildSliced(const SpriteDraw& draw, const ScreenRect& uv,
                             std::vector<RenderVertex>& vertices, std::vector<int>& indices) {
    const Sprite& sprite = *draw.sprite;
    const SpriteBorder& b = sprite.border;
    const float tw = static_cast<float>(sprite.texture ? sprite.texture->Width() : 1);
    const float th = static_cast<float>(sprite.texture ? sprite.texture->Height() : 1);
    const ScreenRect& r = draw.rect;

    // Borders shrink together when the rect is smaller than both of them.
    float left = b.left * draw.borderScale, right = b.right * draw.borderScale;
    float top = b.top * draw.borderScale, bottom = b.bottom * draw.borderScale;
    if (left + right > r.w && left + right > 0) {
        // With scaled borders of 20 and 20 in a rect 30 wide, k is 0.75 and each border becomes
        // 15, leaving a middle column of width 0.
        const float k = r.w / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > r.h && top + bottom > 0) {
        const float k = r.h / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.Right() - right, r.Right()};
    const float ys[4] = {r.y, r.y + top, r.Bottom() - bottom, r.Bottom()};
    // The uv cuts use the unscaled border in texture pixels, so a scaled or shrunken border still
    // shows its whole strip of the sprite.
    const float us[4] = {uv.x, uv.x + b.left / tw, uv.Right() - b.right / tw, uv.Right()};
    const float vs[4] = {uv.y, uv.y + b.top / th, uv.Bottom() - b.bottom / th, uv.Bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !draw.fillCenter) {
                continue;
            }
            AddQuad({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                    {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, draw.transform,
                    draw.color, vertices, indices);
        }
    }
}

void SpriteMesh::BuildFilled(const SpriteDraw& draw, const ScreenRect& uv,
                             std::vector<RenderVertex>& vertices, std::vector<int>& indices) {
    const FillSettings& fill = draw.fill;
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return;
    }
    auto addNormalisedQuad = [&](float s0, float t0, float s1, float t1) {
        const int base = static_cast<int>(vertices.size());
        vertices.push_back(NormalisedVertex(draw, uv, s0, t1));
        vertices.push_back(NormalisedVertex(draw, uv, s1, t1));
        vertices.push_back(NormalisedVertex(draw, uv, s1, t0));
        vertices.push_back(NormalisedVertex(draw, uv, s0, t0));
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    if (fill.method == FillMethod::Horizontal) {
        // An amount of 0.25 covers s from 0.75 to 1 for origin 1, and from 0 to 0.25 for any other
        // origin.
        fill.origin == 1 ? addNormalisedQuad(1.0f - amount, 0, 1, 1) : addNormalisedQuad(0, 0, amount, 1);
        return;
    }
    if (fill.method == FillMethod::Vertical) {
        fill.origin == 1 ? addNormalisedQuad(0, 1.0f - amount, 1, 1) : addNormalisedQuad(0, 0, 1, amount);
        return;
    }
    if (amount >= 1.0f) {
        addNormalisedQuad(0, 0, 1, 1);
        return;
    }

    // A fan from the fill centre through the rect's edge, turning by the
    // filled part of the sweep; corners inside the sweep keep it rectangular.
    const RadialShape shape = RadialFor(fill);
    // Angles grow counter-clockwise here because t points up, so a clockwise fill turns through
    // negative angles. Offsets along the sweep stay positive either way.
    const float direction = fill.clockwise ? -1.0f : 1.0f;
    const float sweep = shape.sweep * amount;
    std::vector<std::pair<float, std::pair<float, float>>> rim;
    rim.push_back({0.0f, RayExit(shape.px, shape.py, shape.start)});
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners) {
        // A corner that is itself the fan centre, as in Radial90, has no direction from it.
        if (std::fabs(c[0] - shape.px) < kEpsilon && std::fabs(c[1] - shape.py) < kEpsilon) {
            continue;
        }
        const float angle = std::atan2(c[1] - shape.py, c[0] - shape.px);
        const float offset = WrapAngle(direction * (angle - shape.start));
        // Corners lying on the first or last ray are left out, since RayExit already supplies
        // those points. For Radial360 from the top, clockwise at 0.25, the rim starts at (0.5, 1)
        // and ends at (1, 0.5), and only corner (1, 1), at 45 of the 90 degrees, goes between
        // them.
        if (offset > kEpsilon && offset < sweep - kEpsilon) {
            rim.push_back({offset, {c[0], c[1]}});
        }
    }
    rim.push_back({sweep, RayExit(shape.px, shape.py, shape.start + direction * sweep)});
    // Corners were visited in a fixed order, but each triangle joins neighbouring rim points, so
    // they must be sorted by offset.
    std::sort(rim.begin(), rim.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

    const int centre = static_cast<int>(vertices.size());
    vertices.push_back(NormalisedVertex(draw, uv, shape.px, shape.py));
    for (const auto& [offset, point] : rim) {
        vertices.push_back(NormalisedVertex(draw, uv, point.first, point.second));
    }
    // Rim points follow the centre in the buffer, so n of them give n - 1 triangles. Their winding
    // follows the fill direction, so a counter-clockwise fan winds opposite to the quads.
    for (size_t i = 1; i + 1 < rim.size() + 1; ++i) {
        indices.insert(indices.end(),
                       {centre, centre + static_cast<int>(i), centre + static_cast<int>(i) + 1});
    }
}

} // namespace engine
