/*
 * Turns an ad placeholder into plain rectangles, a centred label and, for full-screen formats, a
 * close button. Shapes go to the renderer from back to front, so the order of the calls decides
 * what covers what. Sizes are shares of the placeholder's area, with lower limits that keep text
 * and thin lines visible when it is small.
 */
#include "platform/RendererAdOverlayDrawer.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using engine::RenderColor;
using engine::ScreenRect;

const RenderColor kBannerFill = RenderColor::FromBytes(0x4a, 0x4a, 0x52);
const RenderColor kRectangleFill = RenderColor::FromBytes(0x5a, 0x5a, 0x66);
const RenderColor kFrame = RenderColor::FromBytes(0xc8, 0xc8, 0xd0);
const RenderColor kPanel = RenderColor::FromBytes(0x20, 0x20, 0x28);
const RenderColor kCard = RenderColor::FromBytes(0x3a, 0x3a, 0x48);
const RenderColor kCloseFill = RenderColor::FromBytes(0xf0, 0xf0, 0xf0);
const RenderColor kCloseMark = RenderColor::FromBytes(0x20, 0x20, 0x28);
const RenderColor kProgress = RenderColor::FromBytes(0xff, 0x33, 0xb0);

ScreenRect ToScreen(const AdPlaceholder::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

} // namespace

void RendererAdOverlayDrawer::Draw(const AdPlaceholder& placeholder) {
    const AdPlaceholder::Rect& a = placeholder.area;
    switch (placeholder.format) {
    case AdFormat::Banner:
        renderer_.DrawRect(ToScreen(a), kBannerFill);
        renderer_.DrawRect({a.x, a.y, a.width, 2.0f}, kFrame);
        // The font is 35% of the height within 10 to 40: a height of 90 gives 31, 20 gives 7 and
        // is raised to 10, 200 is cut to 40.
        DrawLabel(placeholder.label, a, std::clamp(static_cast<int>(a.height * 0.35f), 10, 40));
        break;
    case AdFormat::Rectangle: {
        const float border = std::max(2.0f, a.width / 150.0f);
        // The frame is a larger box drawn under the fill, so it lies outside the area: a width of
        // 600 gives a border of 4 and a frame 608 wide.
        renderer_.DrawRect({a.x - border, a.y - border, a.width + 2 * border, a.height + 2 * border}, kFrame);
        renderer_.DrawRect(ToScreen(a), kRectangleFill);
        DrawLabel(placeholder.label, a, std::clamp(static_cast<int>(a.height * 0.08f), 10, 40));
        break;
    }
    case AdFormat::Interstitial:
    case AdFormat::Rewarded: {
        renderer_.DrawRect(ToScreen(a), kPanel);
        // The card is centred: in a 1000 by 2000 area at the origin it starts at 100, 600 and
        // measures 800 by 800.
        const AdPlaceholder::Rect card{a.x + a.width * 0.1f, a.y + a.height * 0.3f, a.width * 0.8f,
                                       a.height * 0.4f};
        renderer_.DrawRect(ToScreen(card), kCard);
        DrawLabel(placeholder.label, card, std::clamp(static_cast<int>(a.width * 0.05f), 12, 64));
        // An earned reward shows a full bar whatever progress says; otherwise the clamp keeps the
        // bar within the panel's width.
        if (placeholder.format == AdFormat::Rewarded) {
            // The bar fills as the countdown runs out.
            const float share = placeholder.rewardEarned ? 1.0f : placeholder.progress;
            // One percent of the height in whole units, at least 4: 1920 gives 19, while 300 gives
            // 3 and is raised to 4.
            const float barHeight = std::max(4.0f, std::round(a.height * 0.01f));
            renderer_.DrawRect(
                {a.x, a.y + a.height - barHeight, a.width * std::clamp(share, 0.0f, 1.0f), barHeight},
                kProgress);
        }
        // Drawn last so that neither panel nor card can cover it.
        DrawCloseButton(placeholder.closeButton);
        break;
    }
    }
}

void RendererAdOverlayDrawer::DrawLabel(const std::string& text, const AdPlaceholder::Rect& area,
                                        int fontSize) {
    if (text.empty()) {
        return;
    }
    engine::TextSettings settings;
    settings.fontSize = fontSize;
    settings.alignment = engine::TextAnchor::MiddleCenter;
    settings.rect = ToScreen(area);
    renderer_.DrawText(engine::TextLayout::Build(text, settings), RenderColor::White());
}

void RendererAdOverlayDrawer::DrawCloseButton(const AdPlaceholder::Rect& b) {
    // An empty rectangle means there is no button to show.
    if (b.IsEmpty()) {
        return;
    }
    renderer_.DrawRect(ToScreen(b), kCloseFill);
    // An "x" of two thick diagonals as triangles.
    const float inset = b.width * 0.25f;
    // This is half a bar's thickness: a button 100 wide has an inset of 25 and t of 7, so its bars
    // are 14 thick.
    const float t = std::max(2.0f, b.width * 0.07f);
    const float x0 = b.x + inset, y0 = b.y + inset, x1 = b.x + b.width - inset, y1 = b.y + b.height - inset;
    // Widens the line from a to b by t on both sides along the normal (nx, ny). The corners run
    // around the outline, so the two triangles share the diagonal from 0 to 2 and fill the bar.
    auto bar = [&](float ax, float ay, float bx, float by, float nx, float ny) {
        std::vector<engine::RenderVertex> v(4);
        v[0].position = {ax + nx * t, ay + ny * t};
        v[1].position = {ax - nx * t, ay - ny * t};
        v[2].position = {bx - nx * t, by - ny * t};
        v[3].position = {bx + nx * t, by + ny * t};
        for (auto& vertex : v) {
            vertex.color = kCloseMark;
        }
        renderer_.DrawGeometry(nullptr, v, {0, 1, 2, 0, 2, 3});
    };
    // About one over the square root of two, which gives the normals length 1. They are
    // perpendicular to the diagonals when the button is square.
    constexpr float k = 0.7071f;
    bar(x0, y0, x1, y1, k, -k);
    bar(x1, y0, x0, y1, k, k);
}

} // namespace platform
