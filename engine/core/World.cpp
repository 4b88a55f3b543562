/*
 * Owns the root objects and drives component callbacks from Awake to OnDestroy. An attached
 * component is registered, awoken at once or when the batch closes, queued for Start, and from
 * then on visited by the update loops while it is enabled and active. Destroy requests only mark
 * and queue; FlushDestroys or DestroyNow does the freeing. Since a callback may create or destroy
 * anything, queues hold weak handles, and lists are moved out or walked by index.
 */
#include "engine/core/World.h"

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneChanges.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {
// Kept outside World so that it can still be read during and after the destructor.
bool shuttingDown = false;
}

World& World::Get() {
    static World world;
    return world;
}

World::~World() {
    // Objects go first, while the registry they leave still exists.
    shuttingDown = true;
    // Left to member destruction, roots_ would go last, after components_, because it is declared
    // first.
    roots_.clear();
}

bool World::ShuttingDown() {
    return shuttingDown;
}

namespace {

void ReportThrow(Component* component, const char* what, const std::string& how) {
    // The call may have destroyed its component before it threw; only a
    // component still registered may be read.
    if (!World::Get().Holds(component)) {
        Log::Error(std::string(what) + " of a component it destroyed threw" + how);
        return;
    }
    Log::Error(std::string(what) + " of " + component->TypeName() + " on '" +
               component->GetGameObject()->Path() + "' threw" + how);
}

// SafeCall without a std::function around the call: the per-frame loops
// call every live component three times a frame.
template <typename F> void Guarded(Component* component, const char* what, F&& fn) {
    // Catching here keeps one component's exception from stopping the loop that is calling the
    // others.
    try {
        fn();
    } catch (const std::exception& e) {
        ReportThrow(component, what, std::string(": ") + e.what());
    } catch (...) {
        ReportThrow(component, what, " an unknown exception");
    }
}

} // namespace

void World::SafeCall(Component* component, const char* what, const std::function<void()>& fn) {
    Guarded(component, what, fn);
}

GameObject* World::AdoptRoot(std::unique_ptr<GameObject> object, int index) {
    GameObject* raw = object.get();
    // Any index outside the list appends. With three roots, 1 inserts before the second, while -1
    // and 3 both append.
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(std::move(object));
    } else {
        roots_.insert(roots_.begin() + index, std::move(object));
    }
    return raw;
}

// Hands ownership to the caller, so dropping the result destroys the object. Null means it was not
// a root.
std::unique_ptr<GameObject> World::ReleaseRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

bool World::Holds(const Component* component) const {
    // Compares addresses without reading through them, so it can be asked about a component that
    // may already be freed.
    return component && std::find(components_.begin(), components_.end(), component) != components_.end();
}

void World::Register(Component* component) {
    // The stored slot lets Unregister find the component without a search.
    component->registryIndex_ = components_.size();
    components_.push_back(component);
}

void World::Unregister(Component* component) {
    const std::size_t i = component->registryIndex_;
    if (i < components_.size() && components_[i] == component) {
        // The slot is emptied, not erased, so the indices of other components and of a running
        // loop stay valid.
        components_[i] = nullptr;
        ++nullCount_;
    }
    // Compacts only outside loops and when it pays: 65 empty slots of 100 qualify, 100 of 200 do
    // not, 101 of 200 do.
    if (iterating_ == 0 && nullCount_ > 64 && nullCount_ * 2 > components_.size()) {
        CompactRegistry();
    }
}

// Works in place, as the write position never passes the read position. Creation order is kept and
// each moved component gets its new index.
void World::CompactRegistry() {
    std::size_t out = 0;
    for (Component* c : components_) {
        if (c) {
            c->registryIndex_ = out;
            components_[out++] = c;
        }
    }
    components_.resize(out);
    nullCount_ = 0;
}

std::size_t World::ComponentCount() const {
    return components_.size() - nullCount_;
}

void World::Attached(Component* component) {
    // Registered before Awake, so ReportThrow can find the component if Awake throws.
    Register(component);
    SceneChanges::Note();
    if (batchDepth_ > 0) {
        batchAwake_.emplace_back(component);
    } else {
        Awaken(component);
    }
}

void World::BeginBatch() {
    ++batchDepth_;
}

void World::EndBatch() {
    // Only the outermost batch runs the queue; an inner one just lowers the depth.
    if (--batchDepth_ > 0) {
        return;
    }
    // Moved out first, because an Awake may open a batch of its own and fill batchAwake_ again.
    std::vector<Handle<Component>> queue = std::move(batchAwake_);
    batchAwake_.clear();
    for (auto& handle : queue) {
        if (Component* c = handle.Get()) {
            Awaken(c);
        }
    }
}

void World::Awaken(Component* c) {
    // A component on an inactive object is left unawoken here; ActiveChanged brings it back when
    // the object is activated.
    if (c->awoken_ || c->destroyRequested_ || !c->gameObject_->ActiveInHierarchy()) {
        return;
    }
    // Set before the call, so toggling the object inside Awake cannot run Awake twice.
    c->awoken_ = true;
    Handle<Component> handle(c);
    SafeCall(c, "Awake", [c] { c->Awake(); });
    // Awake may have destroyed its own component, after which c must not be read.
    if (!handle) {
        return;
    }
    pendingStart_.push_back(handle);
    // Checked again because Awake may have disabled, deactivated or doomed the component. If it
    // already triggered OnEnable, Enable returns early.
    if (c->enabled_ && c->gameObject_->ActiveInHierarchy() && !c->destroyRequested_) {
        Enable(c);
    }
}

void World::Enable(Component* c) {
    if (c->enabledCalled_) {
        return;
    }
    // The flag flips before the callback, here and in Disable, so OnEnable and OnDisable strictly
    // alternate even when one triggers the other.
    c->enabledCalled_ = true;
    SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::Disable(Component* c) {
    if (!c->enabledCalled_) {
        return;
    }
    c->enabledCalled_ = false;
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::ActiveChanged(const std::vector<GameObject*>& changed, bool nowActive) {
    // Taken as handles before any callback runs, since one callback may destroy objects later in
    // the list.
    std::vector<Handle<GameObject>> objects(changed.begin(), changed.end());
    for (auto& handle : objects) {
        GameObject* object = handle.Get();
        if (!object) {
            continue;
        }
        for (const Handle<Component>& ch : object->ComponentHandles()) {
            Component* c = ch.Get();
            if (!c) {
                continue;
            }
            if (nowActive) {
                // An earlier callback may have switched the object off again; its remaining
                // components are then left alone.
                if (!object->ActiveInHierarchy()) {
                    break;
                }
                if (!c->awoken_) {
                    if (batchDepth_ > 0) {
                        batchAwake_.push_back(ch);
                    } else {
                        Awaken(c);
                    }
                } else if (c->enabled_ && !c->destroyRequested_) {
                    Enable(c);
                }
            } else {
                // Tasks stop with their object's deactivation.
                CoroutineScheduler::Get().StopAll(c);
                Disable(c);
            }
        }
    }
}

void World::ComponentEnabledChanged(Component* c) {
    SceneChanges::Note();
    // An unawoken component needs nothing here, because Awaken reads enabled_ itself.
    if (!c->awoken_ || !c->gameObject_->ActiveInHierarchy() || c->destroyRequested_) {
        return;
    }
    if (c->enabled_) {
        Enable(c);
    } else {
        Disable(c);
    }
}

template <typename F> void World::ForEachLive(F&& call) {
    // While this is above zero the registry is not compacted, so index i keeps its meaning. It is
    // a count because loops may nest, and call must not throw or it would stay raised.
    ++iterating_;
    // Fixed up front: components added during the pass sit beyond count and wait for the next one.
    // Indexing also survives the vector growing.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabled_ && !c->destroyRequested_ && c->gameObject_->ActiveInHierarchy()) {
            call(c);
        }
    }
    --iterating_;
}

void World::RunStarts() {
    // Components awoken by a Start land in the emptied pendingStart_ and get their own Start in
    // the next run.
    std::vector<Handle<Component>> pending = std::move(pendingStart_);
    pendingStart_.clear();
    std::vector<Handle<Component>> waiting;
    for (auto& handle : pending) {
        Component* c = handle.Get();
        if (!c || c->started_ || c->destroyRequested_) {
            continue;
        }
        if (!c->IsActiveAndEnabled()) {
            waiting.push_back(handle); // Start once it is enabled
            continue;
        }
        c->started_ = true;
        SafeCall(c, "Start", [c] { c->Start(); });
    }
    // Those still waiting go ahead of the newly queued, which keeps the order of awakening.
    waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_ = std::move(waiting);
}

void World::RunUpdates() {
    ForEachLive([](Component* c) { Guarded(c, "Update", [c] { c->Update(); }); });
}

void World::RunLateUpdates() {
    ForEachLive([](Component* c) { Guarded(c, "LateUpdate", [c] { c->LateUpdate(); }); });
}

void World::RunFixedUpdates() {
    ForEachLive([](Component* c) { Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
}

void World::BroadcastPause(bool paused) {
    ++iterating_;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Tests only awoken_, so unlike the update loops it also reaches disabled components and
        // those on inactive objects.
        if (c && c->awoken_ && !c->destroyRequested_) {
            SafeCall(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
        }
    }
    --iterating_;
}

void World::BroadcastQuit() {
    ++iterating_;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // The same test as for pause: disabled and not yet started components hear of the quit
        // too.
        if (c && c->awoken_ && !c->destroyRequested_) {
            SafeCall(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
        }
    }
    --iterating_;
}

void World::RequestDestroy(GameObject* object) {
    if (!object || object->destroyRequested_) {
        return;
    }
    // The whole subtree is marked now, so its updates stop at once and later requests for its
    // parts are ignored; only the top object is queued.
    object->Walk([](GameObject& o) {
        o.destroyRequested_ = true;
        for (auto& c : o.components_) {
            c->destroyRequested_ = true;
        }
    });
    SceneChanges::Note();
    destroyObjects_.emplace_back(object);
}

void World::RequestDestroy(Component* component) {
    if (!component || component->destroyRequested_) {
        return;
    }
    component->destroyRequested_ = true;
    SceneChanges::Note();
    destroyComponents_.emplace_back(component);
}

void World::FlushDestroys() {
    // OnDestroy may destroy more; loop until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Each round works on moved-out lists, so requests made by callbacks collect for the next
        // round. Single components go before whole objects.
        std::vector<Handle<Component>> components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& handle : components) {
            if (Component* c = handle.Get()) {
                DestroyComponentNow(c);
            }
        }
        std::vector<Handle<GameObject>> objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& handle : objects) {
            if (GameObject* o = handle.Get()) {
                DestroyNow(o);
            }
        }
    }
    // Any empty slot is enough here, without the threshold Unregister uses.
    if (iterating_ == 0 && nullCount_ > 0) {
        CompactRegistry();
    }
}

void World::DestroyComponentNow(Component* c) {
    GameObject* owner = c->gameObject_;
    CoroutineScheduler::Get().StopAll(c);
    Disable(c);
    // OnDestroy is owed only to a component that had its Awake, and destroyed_ keeps it to one
    // call.
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Moved out before the erase, so the component's destructor runs when the owner's list no
        // longer contains it.
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

void World::DestroyNow(GameObject* object) {
    Handle<GameObject> handle(object);
    if (!object->destroyRequested_) {
        SceneChanges::Note(); // a deferred destroy noted it when it was asked for
    }
    // Marked before any callback, so a deferred destroy requested from inside the subtree is
    // ignored.
    object->Walk([](GameObject& o) {
        o.destroyRequested_ = true;
        for (auto& c : o.components_) {
            c->destroyRequested_ = true;
        }
    });
    // Handles are gathered first because callbacks may change the tree while it is being taken
    // down.
    std::vector<Handle<Component>> all;
    object->Walk([&](GameObject& o) {
        for (auto& c : o.components_) {
            all.emplace_back(c.get());
        }
    });
    // Two passes: everything in the subtree has stopped its tasks and had OnDisable before the
    // first OnDestroy runs.
    for (auto& h : all) {
        if (Component* c = h.Get()) {
            CoroutineScheduler::Get().StopAll(c);
            Disable(c);
        }
    }
    for (auto& h : all) {
        Component* c = h.Get();
        if (c && c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    // A callback may have freed the object already, leaving nothing to detach.
    if (!handle) {
        return;
    }
    // Detached from its parent or the root list first and freed last, so destructors do not run in
    // the middle of an erase.
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object->parent_) {
        auto& siblings = parent->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == object; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else {
        owned = ReleaseRoot(object);
    }
    owned.reset();
}

void World::DestroyRoots(const std::function<bool(const GameObject&)>& keep) {
    // Chosen first and destroyed after, because DestroyNow erases from roots_. A root that
    // another's callbacks destroyed reads as empty and is skipped.
    std::vector<Handle<GameObject>> doomed;
    for (auto& root : roots_) {
        if (!keep(*root)) {
            doomed.emplace_back(root.get());
        }
    }
    for (auto& h : doomed) {
        if (GameObject* o = h.Get()) {
            DestroyNow(o);
        }
    }
}

} // namespace engine
