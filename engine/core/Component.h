#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/util/Lifetime.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A behaviour attached to a GameObject, which owns it. The engine calls the
// lifecycle methods below; derived classes override the ones they need.
//
// Order: Awake (inside AddComponent, or when the object is first active;
// inside a creation batch such as a scene load or template instantiation,
// once the whole batch exists), OnEnable, Start (before the first Update),
// then Update / LateUpdate / FixedUpdate each frame, OnDisable, OnDestroy.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    // The class name, for log lines.
    std::string TypeName() const;
    // "Button on 'Canvas/Dialog/btnOk'": how log lines name the component.
    std::string LogName() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroyRequested_; }

    LifetimeToken Token() const { return lifetime_.Token(); }

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // Stepwise tasks owned by this component; they stop when it is destroyed
    // or its object is deactivated. Start logs and returns 0 on an inactive object.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Named message handlers, called by GameObject::SendMessage.
    using MessageHandler = std::function<void(const std::any&)>;
    void RegisterMessage(std::string name, MessageHandler handler);
    template <typename F>
    requires(std::is_invocable_v<F> &&
             !std::is_invocable_v<F, const std::any&>) void RegisterMessage(std::string name, F handler) {
        RegisterMessage(std::move(name), MessageHandler([h = std::move(handler)](const std::any&) { h(); }));
    }
    void UnregisterMessage(const std::string& name);
    bool HasMessage(std::string_view name) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class World;

    bool InvokeMessage(std::string_view name, const std::any& arg);

    GameObject* gameObject_ = nullptr;
    Lifetime lifetime_;
    std::map<std::string, MessageHandler, std::less<>> messages_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    std::size_t registryIndex_ = 0;
};

} // namespace engine

#include "engine/core/GameObject.h"
