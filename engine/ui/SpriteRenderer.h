#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <string>

namespace engine {

class Renderer;
struct Sprite;

// A sprite layer outside the canvases (story backgrounds, character
// pictures, fade walls), drawn at its object's transform in the same world
// space as the UI and sorted with the canvases by sorting layer, order and
// tree order. Its size is the sprite's pixel size unless one is set.
class SpriteRenderer : public Component {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { SceneChanges::Assign(sprite_, std::move(sprite)); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { SceneChanges::Assign(color_, color); }
    const std::string& SortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { SceneChanges::Assign(sortingLayer_, std::move(name)); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { SceneChanges::Assign(sortingOrder_, order); }
    // A size in world units instead of the sprite's (zero = the sprite's).
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { SceneChanges::Assign(size_, size); }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool value) { SceneChanges::Assign(flipX_, value); }

    // The drawn size before the transform's scale.
    Vector2 DrawSize() const;
    void Draw(Renderer& renderer) const;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    Vector2 size_;
    bool flipX_ = false;
};

} // namespace engine
