#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/PixelRect.h"
#include "engine/render/ScreenPoint.h"
#include "engine/ui/UIDrawItem.h"

#include <functional>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Renderer;

// The UI's frame work: fits root canvases to the screen, runs the layout
// controllers that are dirty (once per frame, in the layout phase), and
// builds the one draw order that drawing and raycasting share.
//
// World space of the UI is screen pixels with y up from the bottom edge;
// screen space is y down from the top.
class UISystem {
public:
    // Adds the layout hook to the frame loop (once).
    static void Install();

    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    static Vector2 ScreenToWorld(ScreenPoint p);
    static ScreenPoint WorldToScreen(Vector2 world);
    // Screen bounds of a rectangle (axis aligned around its corners).
    static PixelRect ScreenBounds(const RectTransform& rect);

    // Sizes and scales a root canvas for the current screen.
    static void FitRootCanvas(Canvas& canvas);
    // The layout phase: canvases, then dirty layout controllers.
    static void UpdateLayout();
    // Content that changes preferred sizes (text) changed.
    static void NoteContentChanged();
    // Moves on with every change that can alter the drawn UI (transforms,
    // rectangles, texts, SceneChanges); a window draws only when it moved.
    static unsigned long long PictureVersion();
    // A layout controller asks to run in the next layout phase.
    static void MarkLayoutDirty(GameObject* object, std::function<void()> rebuild);

    // Every visible graphic in draw order (sorting layer, order, tree order).
    static std::vector<UIDrawItem> BuildDrawList();
    // Clears to background and draws the UI; does not present.
    static void Draw(Renderer& renderer, Color background);
    // The topmost raycast target at a screen point, or null.
    static Graphic* Raycast(ScreenPoint p);
    // Every raycast target under the point, topmost first.
    static std::vector<Graphic*> RaycastAll(ScreenPoint p);
    // The screen centre of an object's rectangle (script taps).
    static bool ScreenCenterOf(const GameObject& object, ScreenPoint& out);
};

} // namespace engine
