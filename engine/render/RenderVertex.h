#pragma once

#include "engine/render/RenderColor.h"
#include "engine/render/ScreenPoint.h"

namespace engine {

// One corner of a drawn triangle: screen position, colour, and texture
// coordinates normalised to the whole texture (0..1, v downwards).
struct RenderVertex {
    ScreenPoint position;
    RenderColor color;
    ScreenPoint uv;
};

} // namespace engine
