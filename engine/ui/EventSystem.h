#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/render/ScreenPoint.h"

#include <string>

namespace engine {

class GameObject;

// Turns pointer and key input into UI events: raycasts a press to the
// topmost target (honouring canvas groups and masks), sends down / up /
// click, and begins a drag once the pointer moves past the threshold (a
// drag cancels the click). Escape is the back key. Text input goes to the
// focused input field.
class EventSystem {
public:
    // Adds the per-frame reset to the input phase (once); call before the
    // window's event pump hook is added.
    static void Install();
    static void BeginFrame();

    static void PointerDown(ScreenPoint p);
    static void PointerMove(ScreenPoint p);
    static void PointerUp(ScreenPoint p);
    static bool PointerIsDown();
    static ScreenPoint PointerPosition();
    // The same point in UI world space (pixels, y up from the bottom edge).
    static Vector2 PointerWorldPosition();
    static bool PointerDownThisFrame();
    static bool PointerUpThisFrame();
    static void SetDragThreshold(float pixels);

    static void PressBack();
    static bool BackPressedThisFrame();
    static Event<>& BackKey();

    // Text editing for the focused field.
    static void SetFocus(GameObject* object);
    static GameObject* Focus();
    static Event<const std::string&>& TextInput();
    static Event<const std::string&>& KeyInput(); // "backspace", "return"
    // The IME's text being composed (not yet committed); empty when done.
    static Event<const std::string&>& CompositionInput();

    static void Reset();
};

} // namespace engine
