/*
 * Builds a copy of a sprite in which pixels are cleared wherever a mask's alpha falls below a
 * threshold. Masked is the way in: it hands the source to Cut, which tests each pixel's centre
 * through MaskAlphaAt, and it keeps the last source together with its result. Both setters drop
 * that pair, because the mask and the cut-off each shape the result.
 */
#include "engine/ui/SpriteMask.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// The mask's alpha at a point in the source's local pixel space (pivot at 0,
// y up), both sprites drawn at their native size around their pivots.
int MaskAlphaAt(const Sprite& mask, float localX, float localY) {
    // Adding the pivot offset gives coordinates from the mask's lower-left corner. The row is then
    // flipped, as texture rows count from the top: in a mask 10 high, myUp 0.5 gives row 9.
    const float mx = localX + mask.pivotX * mask.rect.w;
    const float myUp = localY + mask.pivotY * mask.rect.h;
    const int px = static_cast<int>(std::floor(mx));
    const int py = mask.rect.h - 1 - static_cast<int>(std::floor(myUp));
    // Points off the mask count as transparent, so the source is cut there.
    if (px < 0 || py < 0 || px >= mask.rect.w || py >= mask.rect.h || !mask.texture) {
        return 0;
    }
    return static_cast<int>(mask.texture->PixelRgba(mask.rect.x + px, mask.rect.y + py) & 0xFFu);
}

std::shared_ptr<Sprite> Cut(const Sprite& source, const Sprite& mask, int threshold) {
    const int w = source.rect.w;
    const int h = source.rect.h;
    if (w <= 0 || h <= 0 || !source.texture) {
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The half pixel samples at the centre: with w 4 and pivotX 0.5, x 0 gives -1.5.
            const float localX = x + 0.5f - source.pivotX * w;
            const float localY = (h - 1 - y) + 0.5f - source.pivotY * h;
            if (MaskAlphaAt(mask, localX, localY) < threshold) {
                continue;
            }
            const std::uint32_t rgba = source.texture->PixelRgba(source.rect.x + x, source.rect.y + y);
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            out[0] = static_cast<std::uint8_t>(rgba >> 24);
            out[1] = static_cast<std::uint8_t>(rgba >> 16);
            out[2] = static_cast<std::uint8_t>(rgba >> 8);
            out[3] = static_cast<std::uint8_t>(rgba);
        }
    }
    auto texture = Texture::FromRgba(w, h, pixels);
    if (!texture) {
        return nullptr;
    }
    texture->SetSmooth(source.texture->Smooth());
    auto sprite = Sprite::FromTexture(texture, source.name);
    sprite->pivotX = source.pivotX;
    sprite->pivotY = source.pivotY;
    sprite->pixelsPerUnit = source.pixelsPerUnit;
    return sprite;
}

} // namespace

void SpriteMask::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    cachedSource_.reset();
    cachedResult_.reset();
}

void SpriteMask::SetAlphaCutoff(float value) {
    alphaCutoff_ = std::clamp(value, 0.0f, 1.0f);
    cachedSource_.reset();
    cachedResult_.reset();
}

int SpriteMask::AlphaThreshold() const {
    // Rounding up lets only alphas at or above the cut-off pass, and the small subtraction keeps
    // float error from lifting a whole number by one. The default 0.001 gives ceil(0.2549) = 1; a
    // cut-off of 0 also ends as 1, so fully transparent mask pixels are always cut.
    return std::max(1, static_cast<int>(std::ceil(alphaCutoff_ * 255.0f - 0.0001f)));
}

std::shared_ptr<Sprite> SpriteMask::Masked(const std::shared_ptr<Sprite>& source) const {
    if (!sprite_ || !source) {
        return source;
    }
    // Sources are compared by pointer. A failed cut is kept as null and not tried again for the
    // same source.
    if (cachedSource_ != source) {
        cachedSource_ = source;
        cachedResult_ = Cut(*source, *sprite_, AlphaThreshold());
    }
    return cachedResult_;
}

} // namespace engine
