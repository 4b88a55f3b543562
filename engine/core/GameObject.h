#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/util/Lifetime.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A node of the scene graph: a name, a tag, an active flag, an ordered list
// of children it owns, a transform and the components it owns. Root objects
// are owned by the world. Create with GameObject::Create, end with Destroy.
class GameObject {
public:
    // A new active object under parent (or at the root of the active scene).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroyRequested_; }
    bool IsDontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    LifetimeToken Token() const { return lifetime_.Token(); }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // Hierarchy.
    GameObject* Parent() const { return parent_; }
    // Null parent moves the object to the root. With worldPositionStays the
    // world position, rotation and scale are kept; else the local values.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const;
    std::vector<GameObject*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    GameObject* Root();
    bool IsChildOf(const GameObject* ancestor) const;
    // "Canvas/Wrapper/Text" from the root.
    std::string Path() const;
    // "'Canvas/Dialog'": how log lines name the object.
    std::string LogName() const;
    // A descendant by relative path such as "Wrapper/Text"; inactive ones included.
    GameObject* Find(std::string_view path) const;
    // The first descendant (depth first) with this name; inactive ones included.
    GameObject* FindDeep(std::string_view name) const;

    // Components.
    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    // As AddComponent, with a step that runs before Awake (singleton registration).
    template <typename T> T* AddComponentWith(const std::function<void(T&)>& beforeAwake);
    Component* AddComponent(std::unique_ptr<Component> component,
                            const std::function<void(Component&)>& beforeAwake = {});
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    std::vector<Component*> Components() const;
    // Weak handles to the components, for loops whose callbacks may destroy some.
    std::vector<Handle<Component>> ComponentHandles() const;

    // Calls the handler of that name on every live, enabled component of this
    // object. True when at least one component had one.
    bool SendMessage(std::string_view name, const std::any& arg = {}) const;

    // Global lookup over every scene. A name containing '/' is a path from a
    // root. Without includeInactive only active objects are found.
    static GameObject* FindByName(std::string_view nameOrPath, bool includeInactive = false);
    static GameObject* FindWithTag(std::string_view tag, bool includeInactive = false);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag,
                                                           bool includeInactive = false);
    template <typename T> static T* FindObjectOfType(bool includeInactive = false);
    template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    static std::vector<GameObject*> RootObjects();

    // Visits this object and its descendants depth first, in sibling order.
    void Walk(const std::function<void(GameObject&)>& visit, bool includeInactive = true);

private:
    friend class World;
    friend class Component;
    friend class SceneManager;
    explicit GameObject(std::string name);

    void UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed);
    void CollectComponents(std::vector<Component*>& out, bool includeInactive) const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool dontDestroyOnLoad_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    Lifetime lifetime_;
};

// Deferred to the end of the frame; safe from inside the target's own callbacks.
void Destroy(GameObject* object);
void Destroy(Component* component);
// At once, outside any frame iteration (scene loads, test tear-down).
void DestroyImmediate(GameObject* object);

// ---- templates ----

template <typename T, typename... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T> T* GameObject::AddComponentWith(const std::function<void(T&)>& beforeAwake) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(std::make_unique<T>(), [&](Component& c) {
        if (beforeAwake) {
            beforeAwake(static_cast<T&>(c));
        }
    }));
}

template <typename T> T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->destroyRequested_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
    }
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!c->destroyRequested_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
    }
    return out;
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    CollectComponents(all, includeInactive);
    std::vector<T*> out;
    for (Component* c : all) {
        if (auto* t = dynamic_cast<T*>(c)) {
            out.push_back(t);
        }
    }
    return out;
}

template <typename T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* found = o->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* root : RootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : RootObjects()) {
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) {
            out.push_back(t);
        }
    }
    return out;
}

template <typename T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace engine
