/*
 * Decides which image shapes a mask and whether a screen point passes through it. PassesAt takes
 * the point back through the image's screen mapping, finds the sprite pixel under it and compares
 * its alpha with the cut-off.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

Image* Mask::ShapeImage() const {
    const GameObject* o = GetGameObject();
    if (!o) {
        return nullptr;
    }
    for (Image* image : o->GetComponents<Image>()) {
        if (image->Enabled() && image->GetSprite() && image->GetSprite()->texture) {
            return image;
        }
    }
    return nullptr;
}

int Mask::AlphaThreshold() const {
    // The default 0.001 gives 0.255, rounded up to 1, so alpha 0 fails. The small subtraction
    // stops float error from lifting an exact value to the next step.
    return static_cast<int>(std::ceil(std::clamp(alphaCutoff_, 0.0f, 1.0f) * 255.0f - 0.0001f));
}

bool Mask::PassesAt(ScreenPoint p) const {
    const Image* image = ShapeImage();
    if (!image) {
        return true;
    }
    ScreenRect local;
    const ScreenTransform m = image->ScreenMapping(local);
    const float det = m.a * m.d - m.b * m.c;
    // A mapping collapsed to a line or point has no inverse, and dividing by det would fail.
    if (det == 0.0f) {
        return false;
    }
    // Screen to local y-down space.
    const float sx = p.x - m.tx;
    const float sy = p.y - m.ty;
    const float lx = (m.d * sx - m.c * sy) / det;
    const float ly = (-m.b * sx + m.a * sy) / det;
    const ScreenRect r = image->DrawRect(local);
    if (r.w <= 0.0f || r.h <= 0.0f || lx < r.x || ly < r.y || lx >= r.x + r.w || ly >= r.y + r.h) {
        return false;
    }
    const Sprite& sprite = *image->GetSprite();
    // The position within the drawn rectangle picks the pixel: 25 into a width of 100, with a
    // sprite rect 20 wide at x 64, gives 64 + 5 = 69. The clamp keeps rounding inside the sprite's
    // area.
    const int px = sprite.rect.x + std::clamp(static_cast<int>((lx - r.x) / r.w * sprite.rect.w), 0,
                                              std::max(0, sprite.rect.w - 1));
    const int py = sprite.rect.y + std::clamp(static_cast<int>((ly - r.y) / r.h * sprite.rect.h), 0,
                                              std::max(0, sprite.rect.h - 1));
    // Colour and tint count too: pixel alpha 200 at colour alpha 0.5 acts as 100.
    const float alpha = static_cast<float>(sprite.texture->PixelRgba(px, py) & 0xffu) / 255.0f *
                        image->GetColor().a * image->Tint().a;
    return alpha >= AlphaThreshold() / 255.0f - 0.0001f;
}

} // namespace engine
