#pragma once

#include "engine/core/SceneChanges.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

struct Sprite;

// A sprite (or a plain colour when it has none) in its rectangle: simple,
// nine-sliced or filled.
class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { SceneChanges::Assign(sprite_, std::move(sprite)); }
    ImageType Type() const { return type_; }
    void SetType(ImageType type) { SceneChanges::Assign(type_, type); }
    FillMethod GetFillMethod() const { return fill_.method; }
    void SetFillMethod(FillMethod method) { SceneChanges::Assign(fill_.method, method); }
    int FillOrigin() const { return fill_.origin; }
    void SetFillOrigin(int origin) { SceneChanges::Assign(fill_.origin, origin); }
    float FillAmount() const { return fill_.amount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fill_.clockwise; }
    void SetFillClockwise(bool value) { SceneChanges::Assign(fill_.clockwise, value); }
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value) { SceneChanges::Assign(fillCenter_, value); }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { SceneChanges::Assign(preserveAspect_, value); }

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    // The rectangle it draws in, after preserve-aspect (local y-down).
    ScreenRect DrawRect(const ScreenRect& local) const;
    void Draw(Renderer& renderer, float groupAlpha) override;

private:
    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillSettings fill_;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

} // namespace engine
