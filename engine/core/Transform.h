#pragma once

#include "engine/core/Affine2D.h"
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// The 2D placement of a GameObject relative to its parent: position,
// rotation in degrees (counter-clockwise) and scale. The hierarchy itself
// (parent, children, sibling order) lives on the GameObject.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& Owner() const { return owner_; }

    Vector2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector2 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vector2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector2 s);

    Vector2 Position() const;
    void SetPosition(Vector2 world);
    float Rotation() const;
    Vector2 LossyScale() const;

    Affine2D LocalMatrix() const;
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().TransformPoint(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().TransformPoint(world); }

    // Counts every change of any transform; caches compare it.
    static unsigned long long Version();

private:
    friend class GameObject;
    void Touch();

    GameObject& owner_;
    Vector2 localPosition_;
    float localRotation_ = 0.0f;
    Vector2 localScale_ = Vector2::One();
};

} // namespace engine
