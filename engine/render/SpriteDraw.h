#pragma once

#include "engine/render/RenderColor.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/ScreenTransform.h"
#include "engine/render/Sprite.h"

namespace engine {

// How an image fills its rectangle.
enum class ImageType { Simple, Sliced, Filled };

// The fill shapes of a filled image.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts, numbered per method as the UI stores them:
//   Horizontal: 0 Left, 1 Right; Vertical: 0 Bottom, 1 Top;
//   Radial90: 0 BottomLeft, 1 TopLeft, 2 TopRight, 3 BottomRight;
//   Radial180: 0 Bottom, 1 Left, 2 Top, 3 Right;
//   Radial360: 0 Bottom, 1 Right, 2 Top, 3 Left.
struct FillSettings {
    FillMethod method = FillMethod::Radial360;
    int origin = 0;
    float amount = 1.0f;
    bool clockwise = true;
};

// One image to draw: a sprite (or none for a plain coloured rectangle) laid
// onto a rectangle in local y-down space, mapped to the screen by transform.
struct SpriteDraw {
    const Sprite* sprite = nullptr;
    ScreenRect rect;
    ScreenTransform transform;
    RenderColor color;
    ImageType type = ImageType::Simple;
    bool fillCenter = true;
    FillSettings fill;
    // Border pixels of the sprite per local unit (canvas scale changes it).
    float borderScale = 1.0f;
};

} // namespace engine
