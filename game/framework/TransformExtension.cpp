/*
 * Shorthands for changing one or both axes of a transform's position or scale and its rotation,
 * plus a name search through an object tree. The single-axis setters read the current vector and
 * write it back with one component replaced; the Add forms read, add and write. Position methods
 * without Local in their name work in world space.
 */
#include "game/framework/TransformExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace game {

using engine::Transform;
using engine::Vector2;

void TransformExtension::SetPosition(Transform& t, float x, float y) {
    t.SetPosition({x, y});
}
void TransformExtension::SetPositionX(Transform& t, float x) {
    t.SetPosition({x, t.Position().y});
}
void TransformExtension::SetPositionY(Transform& t, float y) {
    t.SetPosition({t.Position().x, y});
}
// Copies the world position, so both transforms land on the same point even under different
// parents.
void TransformExtension::SetPositionXY(Transform& t, const Transform& other) {
    t.SetPosition(other.Position());
}
void TransformExtension::AddPosition(Transform& t, float x, float y) {
    t.SetPosition(t.Position() + Vector2{x, y});
}
void TransformExtension::AddPositionX(Transform& t, float x) {
    AddPosition(t, x, 0);
}
void TransformExtension::AddPositionY(Transform& t, float y) {
    AddPosition(t, 0, y);
}

void TransformExtension::SetLocalPosition(Transform& t, float x, float y) {
    t.SetLocalPosition({x, y});
}
void TransformExtension::SetLocalPositionX(Transform& t, float x) {
    t.SetLocalPosition({x, t.LocalPosition().y});
}
void TransformExtension::SetLocalPositionY(Transform& t, float y) {
    t.SetLocalPosition({t.LocalPosition().x, y});
}
// Copies the parent-relative numbers; under different parents the two world positions can differ.
void TransformExtension::SetLocalPositionXY(Transform& t, const Transform& other) {
    t.SetLocalPosition(other.LocalPosition());
}
void TransformExtension::AddLocalPosition(Transform& t, float x, float y) {
    t.SetLocalPosition(t.LocalPosition() + Vector2{x, y});
}
void TransformExtension::AddLocalPositionX(Transform& t, float x) {
    AddLocalPosition(t, x, 0);
}
void TransformExtension::AddLocalPositionY(Transform& t, float y) {
    AddLocalPosition(t, 0, y);
}

void TransformExtension::SetLocalScale(Transform& t, float x, float y) {
    t.SetLocalScale({x, y});
}
// One factor for both axes, unlike the XY position setters, which copy from another transform.
void TransformExtension::SetLocalScaleXY(Transform& t, float xy) {
    t.SetLocalScale({xy, xy});
}
void TransformExtension::SetLocalScaleX(Transform& t, float x) {
    t.SetLocalScale({x, t.LocalScale().y});
}
void TransformExtension::SetLocalScaleY(Transform& t, float y) {
    t.SetLocalScale({t.LocalScale().x, y});
}
// Adds to the scale and does not multiply: 1.5 with 0.5 added gives 2.
void TransformExtension::AddLocalScale(Transform& t, float x, float y) {
    t.SetLocalScale(t.LocalScale() + Vector2{x, y});
}
void TransformExtension::AddLocalScaleX(Transform& t, float x) {
    AddLocalScale(t, x, 0);
}
void TransformExtension::AddLocalScaleY(Transform& t, float y) {
    AddLocalScale(t, 0, y);
}

// Takes the sign from reverse alone and the size from the current scale, so repeated calls do not
// flip back: with reverse set, both 2 and -2 become -2.
void TransformExtension::SetDirectionX(Transform& t, bool reverse) {
    const float x = std::fabs(t.LocalScale().x);
    SetLocalScaleX(t, reverse ? -x : x);
}
void TransformExtension::SetDirectionY(Transform& t, bool reverse) {
    const float y = std::fabs(t.LocalScale().y);
    SetLocalScaleY(t, reverse ? -y : y);
}

// World rotation is the parent's plus the local one, so the parent's is subtracted: z = 90 under a
// parent at 30 stores 60. An object without a parent stores z as it is.
void TransformExtension::SetEulerAnglesZ(Transform& t, float z) {
    const engine::GameObject* parent = t.Owner().Parent();
    t.SetLocalRotation(parent ? z - parent->GetTransform().Rotation() : z);
}
void TransformExtension::AddEulerAnglesZ(Transform& t, float z) {
    t.SetLocalRotation(t.LocalRotation() + z);
}
void TransformExtension::SetLocalEulerAnglesZ(Transform& t, float z) {
    t.SetLocalRotation(z);
}
void TransformExtension::AddLocalEulerAnglesZ(Transform& t, float z) {
    t.SetLocalRotation(t.LocalRotation() + z);
}

// Gives the first match in Walk's order, or null. The visitor returns true, which ends the walk at
// once.
engine::GameObject* TransformExtension::FindDeep(engine::GameObject& object, std::string_view name,
                                                 bool includeInactive) {
    engine::GameObject* found = nullptr;
    Walk(object, name, includeInactive, [&found](engine::GameObject& match) {
        found = &match;
        return true;
    });
    return found;
}

// Goes depth first, parent before children, starting with object itself. True means that visit
// asked to stop, and it is passed up through each level so that no further sibling is searched.
bool TransformExtension::Walk(engine::GameObject& object, std::string_view name, bool includeInactive,
                              const std::function<bool(engine::GameObject&)>& visit) {
    // An object skipped here takes its whole subtree with it: nothing below it is visited.
    if (object.IsDestroying() || (!includeInactive && !object.ActiveInHierarchy())) {
        return false;
    }
    // A match whose visit returns false does not end the walk; its children are searched too.
    if (object.Name() == name && visit(object)) {
        return true;
    }
    for (engine::GameObject* child : object.Children()) {
        if (Walk(*child, name, includeInactive, visit)) {
            return true;
        }
    }
    return false;
}

} // namespace game
