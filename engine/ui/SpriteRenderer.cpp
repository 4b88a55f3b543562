/*
 * Draws one sprite as a quad placed by its object's transform. Draw takes the size from DrawSize,
 * lets an enabled SpriteMask on the same object replace the sprite with a cut one, maps three
 * corners to the world and then to the screen, and passes the result to the renderer. The
 * constructor and destructor keep the component's entry in a shared list.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/ComponentList.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/UISystem.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    ComponentList<SpriteRenderer>::Add(this);
}

SpriteRenderer::~SpriteRenderer() {
    ComponentList<SpriteRenderer>::Remove(this);
}

Vector2 SpriteRenderer::DrawSize() const {
    // Both sides must be positive for the set size to count: {100, 0} falls back to the sprite's
    // own size.
    if (size_.x > 0 && size_.y > 0) {
        return size_;
    }
    return sprite_ ? Vector2{static_cast<float>(sprite_->Width()), static_cast<float>(sprite_->Height())}
                   : Vector2{};
}

void SpriteRenderer::Draw(Renderer& renderer) const {
    const Vector2 size = DrawSize();
    if (size.x <= 0 || size.y <= 0 || color_.a <= 0) {
        return;
    }
    // A mask on the same object cuts the sprite to the mask's shape.
    std::shared_ptr<Sprite> masked;
    const Sprite* drawn = sprite_.get();
    if (const SpriteMask* mask = GetComponent<SpriteMask>(); mask && mask->Enabled() && sprite_) {
        masked = mask->Masked(sprite_);
        drawn = masked.get();
        // A cut that failed draws nothing, rather than showing the sprite unmasked.
        if (!drawn) {
            return;
        }
    }
    // With no sprite but a set size the quad is still drawn, centred on the transform.
    const float pivotX = sprite_ ? sprite_->pivotX : 0.5f;
    const float pivotY = sprite_ ? sprite_->pivotY : 0.5f;
    const Affine2D m = GetTransform().LocalToWorld();
    // Local corners around the pivot (y up), mapped to the world, then the screen.
    const float left = -pivotX * size.x, right = left + size.x;
    const float bottom = -pivotY * size.y, top = bottom + size.y;
    // Swapping the x corners mirrors the picture inside the same bounds. With pivotX 0.25 and
    // width 100, left is -25 and right 75, so a flip gives l 75 and r -25.
    const float l = flipX_ ? right : left;
    const float r = flipX_ ? left : right;
    const ScreenPoint tl = UISystem::WorldToScreen(m.TransformPoint({l, top}));
    const ScreenPoint tr = UISystem::WorldToScreen(m.TransformPoint({r, top}));
    const ScreenPoint bl = UISystem::WorldToScreen(m.TransformPoint({l, bottom}));
    SpriteDraw draw;
    draw.sprite = drawn;
    draw.rect = {0, 0, size.x, size.y};
    // Three corners are enough, since they fix an affine map and with it the fourth.
    draw.transform = ScreenTransform::MapRect(draw.rect, tl, tr, bl);
    draw.color = {color_.r, color_.g, color_.b, color_.a};
    renderer.DrawSprite(draw);
}

} // namespace engine
