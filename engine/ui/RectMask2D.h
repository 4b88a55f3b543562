#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips its children (drawing and input) to its rectangle's screen bounds.
class RectMask2D : public Component {};

} // namespace engine
