#pragma once

#include "engine/render/PixelRect.h"
#include "engine/ui/UIShapeMask.h"

#include <vector>

namespace engine {

class Graphic;
class SpriteRenderer;

// One graphic (or sprite layer) in the global draw order, with what its
// ancestors impose: group alpha, the clip (and shapes) of enclosing masks and whether
// input may hit it.
struct UIDrawItem {
    Graphic* graphic = nullptr;
    const SpriteRenderer* sprite = nullptr; // set instead of graphic for sprite layers
    float alpha = 1.0f;
    bool clipped = false;
    PixelRect clip;
    bool raycastable = true;
    // Sprite-shaped masks above it, outermost first.
    std::vector<UIShapeMask> shapeMasks;
};

} // namespace engine
