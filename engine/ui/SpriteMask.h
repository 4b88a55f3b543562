#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

struct Sprite;

// Cuts the sprite layer on its own object to a mask sprite: the layer shows
// only where the mask's alpha, laid at the same place around its own pivot,
// reaches the cut-off. Used while a picture's part fades into another, so the
// old part never shows outside the new one's shape.
class SpriteMask : public Component {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // 0..1; 1 keeps only where the mask is fully opaque.
    float AlphaCutoff() const { return alphaCutoff_; }
    void SetAlphaCutoff(float value);
    // The lowest 8-bit mask alpha that passes.
    int AlphaThreshold() const;

    // source cut to the mask (made once per source and kept); source itself
    // when there is no mask sprite.
    std::shared_ptr<Sprite> Masked(const std::shared_ptr<Sprite>& source) const;

private:
    std::shared_ptr<Sprite> sprite_;
    float alphaCutoff_ = 0.001f;
    mutable std::shared_ptr<Sprite> cachedSource_;
    mutable std::shared_ptr<Sprite> cachedResult_;
};

} // namespace engine
