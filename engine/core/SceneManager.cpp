/*
 * Keeps scene builders by name and turns a load request into a swap of the world's objects. A
 * request made inside a frame is queued with a due frame; ProcessPending hands the due ones to
 * Apply, which clears the old roots, runs the builder and raises the loaded event. Builders,
 * queue, active name and listeners share one static state.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/CreationBatch.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/util/Log.h"

#include <map>
#include <vector>

namespace engine {
namespace {

struct PendingLoad {
    std::string name;
    std::int64_t dueFrame;
    std::shared_ptr<AsyncOperation> operation;
};

struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::string active;
    std::vector<PendingLoad> pending;
    Event<const std::string&> loaded;
};

SceneState& State() {
    static SceneState state;
    return state;
}

} // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    State().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return State().builders.count(name) > 0;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    // Swapping at once could free objects whose callbacks are still running, so a load inside a
    // frame waits for ProcessPending.
    if (Engine::InFrame()) {
        State().pending.push_back({name, Time::FrameCount(), nullptr});
    } else {
        Apply(name);
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    // Asked for in frame 10, the load is due at 11, so a ProcessPending call in frame 10 keeps it
    // for later.
    State().pending.push_back({name, Time::FrameCount() + 1, operation});
    return operation;
}

const std::string& SceneManager::ActiveSceneName() {
    return State().active;
}

Event<const std::string&>& SceneManager::SceneLoaded() {
    return State().loaded;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) {
        return;
    }
    // The mark goes on the root because Apply tests only root objects.
    object->Root()->dontDestroyOnLoad_ = true;
}

void SceneManager::ProcessPending() {
    SceneState& s = State();
    const std::int64_t frame = Time::FrameCount();
    std::vector<PendingLoad> due;
    std::vector<PendingLoad> later;
    // The queue is split and put back before any load runs, so a load requested by a builder or
    // listener waits for the next call.
    for (auto& p : s.pending) {
        (p.dueFrame <= frame ? due : later).push_back(std::move(p));
    }
    s.pending = std::move(later);
    for (auto& p : due) {
        Apply(p.name);
        if (p.operation) {
            p.operation->Complete();
        }
    }
}

void SceneManager::Apply(const std::string& name) {
    SceneState& s = State();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) {
        return;
    }
    World& world = World::Get();
    // Deferred destroys finish first; the second flush takes those requested by OnDestroy
    // callbacks during the teardown.
    world.FlushDestroys();
    world.DestroyRoots([](const GameObject& o) { return o.IsDontDestroyOnLoad(); });
    world.FlushDestroys();
    s.active = name;
    // Runs a copy, since a builder may register its own name again and replace the stored one
    // mid-call.
    Builder builder = it->second;
    {
        CreationBatch batch;
        try {
            builder();
        } catch (const std::exception& e) {
            Log::Error("Scene '" + name + "' builder threw: " + e.what());
        } catch (...) {
            Log::Error("Scene '" + name + "' builder threw an unknown exception");
        }
    }
    // Raised after the batch's scope ends, and also when the builder threw, with whatever it had
    // created by then.
    s.loaded.Raise(name);
}

void SceneManager::Reset() {
    SceneState& s = State();
    s.active.clear();
    s.pending.clear();
    s.loaded.Clear();
}

} // namespace engine
