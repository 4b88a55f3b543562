#pragma once

#include "engine/render/PixelRect.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// Nine-slice borders in pixels of the sprite's own rect, in the order
// left, bottom, right, top.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A region of a texture with its slice borders and pivot (0..1 of its size,
// x to the right, y upwards: (0.5, 0.5) is the centre).
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    PixelRect rect;
    SpriteBorder border;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    float pixelsPerUnit = 100.0f;

    // A sprite that covers a whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               const std::string& name = "");

    int Width() const { return rect.w; }
    int Height() const { return rect.h; }
};

} // namespace engine
