/*
 * Composes local placements up the parent chain into world values, computed afresh on each call.
 * Setters write local fields and bump one counter shared by all transforms, which caches compare.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

unsigned long long& VersionCounter() {
    static unsigned long long version = 0;
    return version;
}

} // namespace

unsigned long long Transform::Version() {
    return VersionCounter();
}

// Counts each setter call, even one that stores the same value.
void Transform::Touch() {
    ++VersionCounter();
}

void Transform::SetLocalPosition(Vector2 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
}

void Transform::SetLocalScale(Vector2 s) {
    localScale_ = s;
    Touch();
}

Affine2D Transform::LocalMatrix() const {
    return Affine2D::FromTRS(localPosition_, localRotation_, localScale_);
}

Affine2D Transform::LocalToWorld() const {
    Affine2D m = LocalMatrix();
    for (const GameObject* p = owner_.Parent(); p; p = p->Parent()) {
        // The parent's matrix goes on the left, so a point passes through the child's placement
        // first and the outermost ancestor's last.
        m = p->GetTransform().LocalMatrix() * m;
    }
    return m;
}

Vector2 Transform::Position() const {
    const Affine2D m = LocalToWorld();
    return {m.tx, m.ty};
}

void Transform::SetPosition(Vector2 world) {
    const GameObject* parent = owner_.Parent();
    // Goes through the parent's inverse matrix, so no ancestor may have a zero scale.
    SetLocalPosition(parent ? parent->GetTransform().InverseTransformPoint(world) : world);
}

float Transform::Rotation() const {
    float r = localRotation_;
    for (const GameObject* p = owner_.Parent(); p; p = p->Parent()) {
        // A plain sum, not wrapped: 350 under 20 gives 370.
        r += p->GetTransform().LocalRotation();
    }
    return r;
}

Vector2 Transform::LossyScale() const {
    Vector2 s = localScale_;
    for (const GameObject* p = owner_.Parent(); p; p = p->Parent()) {
        // Multiplies per axis and ignores rotation: (3, 4) under (2, 1) gives (6, 4).
        s = Vector2::Scale(s, p->GetTransform().LocalScale());
    }
    return s;
}

} // namespace engine
