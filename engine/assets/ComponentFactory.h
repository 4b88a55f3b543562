#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Makes components by type name for templates. Each type registers how it
// is added to an object and how it reads its properties from JSON.
class ComponentFactory {
public:
    // Adds the component (without reading properties) and returns it.
    using Create = std::function<Component*(GameObject&)>;
    // Reads the component's properties; problems are appended to errors.
    using Apply = std::function<void(Component&, const nlohmann::json&, std::vector<std::string>& errors)>;

    static void Register(const std::string& type, Create create, Apply apply = {});
    // unique: reuse the object's component of that type (rect transforms).
    template <typename T>
    static void Register(const std::string& type, Apply apply = {}, bool unique = false);
    static bool IsRegistered(const std::string& type);
    // Null when the type is unknown.
    static Component* Make(const std::string& type, GameObject& object);
    static void ApplyProperties(const std::string& type, Component& component, const nlohmann::json& json,
                                std::vector<std::string>& errors);
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <typename T> void ComponentFactory::Register(const std::string& type, Apply apply, bool unique) {
    Register(
        type,
        [unique](GameObject& object) -> Component* {
            if (unique) {
                if (T* existing = object.GetComponent<T>()) {
                    return existing;
                }
            }
            return object.AddComponent<T>();
        },
        std::move(apply));
}

} // namespace engine
