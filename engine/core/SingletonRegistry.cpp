/*
 * Maps each singleton type to a weak handle on its component, so the map owns nothing and a
 * destroyed instance simply reads as absent.
 */
#include "engine/core/SingletonRegistry.h"

#include "engine/core/GameObject.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

std::unordered_map<std::type_index, Handle<Component>>& Instances() {
    static std::unordered_map<std::type_index, Handle<Component>> instances;
    return instances;
}

} // namespace

Component* SingletonRegistry::Find(std::type_index type) {
    auto& map = Instances();
    auto it = map.find(type);
    if (it == map.end()) {
        return nullptr;
    }
    Component* c = it->second.Get();
    // An instance already marked for destruction counts as gone, which lets a caller make its
    // successor before the old one is freed.
    if (!c || c->IsDestroying()) {
        return nullptr;
    }
    return c;
}

void SingletonRegistry::Set(std::type_index type, Component* instance) {
    Instances()[type] = Handle<Component>(instance);
}

void SingletonRegistry::ResetAll() {
    // Collected first and destroyed after the map is cleared, because destroy callbacks may look
    // up or set singletons.
    std::vector<Handle<GameObject>> objects;
    for (auto& [type, handle] : Instances()) {
        if (Component* c = handle.Get()) {
            objects.emplace_back(c->GetGameObject());
        }
    }
    Instances().clear();
    for (auto& h : objects) {
        DestroyImmediate(h.Get());
    }
}

} // namespace engine
