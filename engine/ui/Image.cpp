/*
 * Turns a sprite or a plain colour into one draw request for the renderer. Draw obtains the local
 * rectangle with its screen mapping, narrows it through DrawRect, and passes it on with colour,
 * type and fill settings. DrawRect works from its argument and the image's settings alone, so Mask
 * can repeat it when testing a point.
 */
#include "engine/ui/Image.h"
#include "engine/core/SceneChanges.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    SceneChanges::Assign(fill_.amount, std::clamp(amount, 0.0f, 1.0f));
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!sprite_ || !rt) {
        return;
    }
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(sprite_->Width()));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(sprite_->Height()));
}

ScreenRect Image::DrawRect(const ScreenRect& local) const {
    if (!preserveAspect_ || !sprite_ || sprite_->Width() <= 0 || sprite_->Height() <= 0 ||
        type_ == ImageType::Sliced || local.w <= 0 || local.h <= 0) {
        return local;
    }
    // A 200x100 sprite (aspect 2) in a 100x100 rectangle keeps width 100, gets height 50 and moves
    // down by 25, which centres it.
    const float spriteAspect = static_cast<float>(sprite_->Width()) / static_cast<float>(sprite_->Height());
    const float rectAspect = local.w / local.h;
    ScreenRect r = local;
    if (spriteAspect > rectAspect) {
        r.h = local.w / spriteAspect;
        r.y = local.y + (local.h - r.h) * 0.5f;
    } else {
        r.w = local.h * spriteAspect;
        r.x = local.x + (local.w - r.w) * 0.5f;
    }
    return r;
}

void Image::Draw(Renderer& renderer, float groupAlpha) {
    SpriteDraw draw;
    ScreenRect local;
    // ScreenMapping fills local, so it has to run before DrawRect reads it.
    draw.transform = ScreenMapping(local);
    draw.rect = DrawRect(local);
    draw.sprite = sprite_.get();
    const Color c = FinalColor(groupAlpha);
    draw.color = {c.r, c.g, c.b, c.a};
    if (c.a <= 0.0f) {
        return;
    }
    // Without a sprite there is nothing to slice, so types other than Filled are drawn as Simple.
    draw.type = sprite_ ? type_ : (type_ == ImageType::Filled ? ImageType::Filled : ImageType::Simple);
    draw.fillCenter = fillCenter_;
    draw.fill = fill_;
    renderer.DrawSprite(draw);
}

} // namespace engine
