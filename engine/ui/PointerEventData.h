#pragma once

#include "engine/render/ScreenPoint.h"

namespace engine {

class GameObject;

// One pointer (the mouse standing in for a finger) as handlers see it.
struct PointerEventData {
    ScreenPoint position; // screen pixels, y down
    ScreenPoint pressPosition;
    ScreenPoint delta;             // since the last move event
    GameObject* pressed = nullptr; // the object that took the press
    GameObject* dragged = nullptr; // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

} // namespace engine
