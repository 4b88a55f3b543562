#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <string_view>

namespace engine {
class Transform;
} // namespace engine

namespace game {

// Setters that change one part of a transform and keep the rest. The engine
// is two-dimensional: positions and scales have x and y, and the angle is
// the rotation about z in degrees.
class TransformExtension {
public:
    static void SetPosition(engine::Transform& t, float x, float y);
    static void SetPositionX(engine::Transform& t, float x);
    static void SetPositionY(engine::Transform& t, float y);
    static void SetPositionXY(engine::Transform& t, const engine::Transform& other);
    static void AddPosition(engine::Transform& t, float x, float y);
    static void AddPositionX(engine::Transform& t, float x);
    static void AddPositionY(engine::Transform& t, float y);

    static void SetLocalPosition(engine::Transform& t, float x, float y);
    static void SetLocalPositionX(engine::Transform& t, float x);
    static void SetLocalPositionY(engine::Transform& t, float y);
    static void SetLocalPositionXY(engine::Transform& t, const engine::Transform& other);
    static void AddLocalPosition(engine::Transform& t, float x, float y);
    static void AddLocalPositionX(engine::Transform& t, float x);
    static void AddLocalPositionY(engine::Transform& t, float y);

    static void SetLocalScale(engine::Transform& t, float x, float y);
    static void SetLocalScaleXY(engine::Transform& t, float xy);
    static void SetLocalScaleX(engine::Transform& t, float x);
    static void SetLocalScaleY(engine::Transform& t, float y);
    static void AddLocalScale(engine::Transform& t, float x, float y);
    static void AddLocalScaleX(engine::Transform& t, float x);
    static void AddLocalScaleY(engine::Transform& t, float y);

    // The scale's x (or y) becomes its absolute value, negated when reverse.
    static void SetDirectionX(engine::Transform& t, bool reverse);
    static void SetDirectionY(engine::Transform& t, bool reverse);

    static void SetEulerAnglesZ(engine::Transform& t, float z);
    static void AddEulerAnglesZ(engine::Transform& t, float z);
    static void SetLocalEulerAnglesZ(engine::Transform& t, float z);
    static void AddLocalEulerAnglesZ(engine::Transform& t, float z);

    // The first object named name, depth first, the object itself included;
    // objects inactive in the hierarchy only with includeInactive.
    static engine::GameObject* FindDeep(engine::GameObject& object, std::string_view name,
                                        bool includeInactive);
    // The same, for the first such object that carries a T; its T.
    template <typename T>
    static T* FindDeep(engine::GameObject& object, std::string_view name, bool includeInactive) {
        T* found = nullptr;
        Walk(object, name, includeInactive, [&found](engine::GameObject& match) {
            found = match.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }

private:
    // Visits the objects named name in depth-first order until visit answers true.
    static bool Walk(engine::GameObject& object, std::string_view name, bool includeInactive,
                     const std::function<bool(engine::GameObject&)>& visit);
};

} // namespace game
