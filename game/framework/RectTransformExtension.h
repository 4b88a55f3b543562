#pragma once

#include "game/framework/EnumNames.h"

namespace engine {
class RectTransform;
}

namespace game {

GAME_ENUM(AnchorPresets, TopLeft = 0, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft,
          BottonCenter, BottomRight, BottomStretch, VertStretchLeft, VertStretchRight, VertStretchCenter,
          HorStretchTop, HorStretchMiddle, HorStretchBottom, StretchAll)

// Edge, position and size setters of UI rectangles. The first four return
// the rectangle for chaining.
class RectTransformExtension {
public:
    static engine::RectTransform& Left(engine::RectTransform& r, float x);
    static engine::RectTransform& Right(engine::RectTransform& r, float x);
    static engine::RectTransform& Top(engine::RectTransform& r, float y);
    static engine::RectTransform& Bottom(engine::RectTransform& r, float y);
    static void AddLeft(engine::RectTransform& r, float x);
    static void AddBottom(engine::RectTransform& r, float y);
    static void AnchoredPositionX(engine::RectTransform& r, float x);
    static void AnchoredPositionY(engine::RectTransform& r, float y);
    static void AddAnchoredPositionX(engine::RectTransform& r, float x);
    static void AddAnchoredPositionY(engine::RectTransform& r, float y);
    static float GetWidth(const engine::RectTransform& r);
    static float GetHeight(const engine::RectTransform& r);
    static void SetWidth(engine::RectTransform& r, float width);
    static void SetHeight(engine::RectTransform& r, float height);
    static void SetSize(engine::RectTransform& r, float width, float height);

    // Anchored position (offsetX, offsetY), then the anchors of the preset
    // (BottomStretch leaves them).
    static void SetAnchor(engine::RectTransform& r, AnchorPresets preset, float offsetX = 0,
                          float offsetY = 0);
    // offsetMin = (left, bottom), offsetMax = (−right, −top).
    static void SetStretchedRectOffset(engine::RectTransform& r, float left, float top, float right,
                                       float bottom);
};

} // namespace game
