#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Vector2.h"

namespace engine {

// Fits a root canvas to the screen: a constant pixel scale, or a reference
// resolution matched by width, height or a blend of both (0 = width).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode Mode() const { return mode_; }
    void SetMode(ScaleMode mode) { SceneChanges::Assign(mode_, mode); }
    Vector2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r) { SceneChanges::Assign(reference_, r); }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { SceneChanges::Assign(match_, m); }
    float ConstantScaleFactor() const { return scaleFactor_; }
    void SetConstantScaleFactor(float s) { SceneChanges::Assign(scaleFactor_, s); }

    // The canvas scale for a screen of this size.
    float ComputeScale(float screenWidth, float screenHeight) const;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_{1126.0f, 2000.0f};
    float match_ = 0.0f;
    float scaleFactor_ = 1.0f;
};

} // namespace engine
