#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/core/TypeName.h"

#include <typeindex>

namespace engine {

// A component reached through T::Instance(), created on first use as an
// object named after the class. It is registered before its Awake runs, so a
// getter called again during start-up returns the same instance. Persistent
// singletons survive scene loads; others are made again after a load.
//
//   class SaveManager : public engine::Singleton<SaveManager> { ... };
template <typename T, bool Persistent = true> class Singleton : public Component {
public:
    static T* Instance() {
        if (Component* existing = SingletonRegistry::Find(typeid(T))) {
            return static_cast<T*>(existing);
        }
        // One placed in a scene by hand counts as the instance.
        if (T* placed = GameObject::FindObjectOfType<T>(true); placed && !placed->IsDestroying()) {
            SingletonRegistry::Set(typeid(T), placed);
            return placed;
        }
        GameObject* object = GameObject::Create(ShortTypeName(typeid(T)));
        if (Persistent) {
            SceneManager::DontDestroyOnLoad(object);
        }
        return object->AddComponentWith<T>([](T& instance) { SingletonRegistry::Set(typeid(T), &instance); });
    }
    static bool Exists() { return SingletonRegistry::Find(typeid(T)) != nullptr; }
    // Ends the instance with its object, if there is one; the next
    // Instance() makes a new one.
    static void Destroy() {
        if (Component* existing = SingletonRegistry::Find(typeid(T))) {
            engine::Destroy(existing->GetGameObject());
        }
    }
    // Every singleton of every type, at once (tests).
    static void ResetAll() { SingletonRegistry::ResetAll(); }

protected:
    Singleton() = default;
};

} // namespace engine
