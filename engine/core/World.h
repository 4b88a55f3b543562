#pragma once

#include "engine/core/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The engine's object registry: root objects, every live component in
// creation order, pending Awake / Start calls and the deferred destroys.
// Game code uses GameObject, Component, SceneManager and Engine instead.
class World {
public:
    static World& Get();
    ~World();
    // True while the process tears the world down at exit.
    static bool ShuttingDown();

    std::vector<std::unique_ptr<GameObject>>& Roots() { return roots_; }
    GameObject* AdoptRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);

    void Register(Component* component);
    void Unregister(Component* component);
    // True while the component is registered (not yet destroyed); a search,
    // for error paths only.
    bool Holds(const Component* component) const;
    // A component was attached: Awake now, or at the end of the open batch.
    void Attached(Component* component);
    void ActiveChanged(const std::vector<GameObject*>& changed, bool nowActive);
    void ComponentEnabledChanged(Component* component);

    // Creation batches defer Awake until the whole batch exists.
    void BeginBatch();
    void EndBatch();

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    void RequestDestroy(GameObject* object);
    void RequestDestroy(Component* component);
    void FlushDestroys();
    // Callbacks, detach and free at once.
    void DestroyNow(GameObject* object);
    // Destroys every root object for which keep returns false.
    void DestroyRoots(const std::function<bool(const GameObject&)>& keep);

    std::size_t ComponentCount() const;

    // Runs fn, logging (not propagating) an exception with the object's name.
    static void SafeCall(Component* component, const char* what, const std::function<void()>& fn);

private:
    void Awaken(Component* component);
    void Enable(Component* component);
    void Disable(Component* component);
    void DestroyComponentNow(Component* component);
    void CompactRegistry();
    template <typename F> void ForEachLive(F&& call);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    std::size_t nullCount_ = 0;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Component>> batchAwake_;
    int batchDepth_ = 0;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    int iterating_ = 0;
};

} // namespace engine
