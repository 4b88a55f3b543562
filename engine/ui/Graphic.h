#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/SceneChanges.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/ScreenTransform.h"

namespace engine {

class Renderer;
class RectTransform;

// Something drawn in a UI rectangle: a colour, a tint that transitions set
// (multiplied in), and whether it is a raycast target for input.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { SceneChanges::Assign(color_, color); }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { SceneChanges::Assign(color_.a, a); }
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { SceneChanges::Assign(tint_, tint); }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    RectTransform* GetRectTransform() const;
    // Maps the local y-down rect {0, 0, width, height} to screen pixels.
    ScreenTransform ScreenMapping(ScreenRect& local) const;
    // Draws with the alpha of the canvas groups above it.
    virtual void Draw(Renderer& renderer, float groupAlpha) = 0;

protected:
    void Awake() override;
    // The colour to draw: colour, tint and group alpha.
    Color FinalColor(float groupAlpha) const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

} // namespace engine
