#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

// Scenes are registered by name with a builder that creates their objects.
// Loading destroys every root object not marked DontDestroyOnLoad, runs the
// builder inside one creation batch (so every Awake sees the whole scene and
// every Start comes after all of them), then raises SceneLoaded.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // At once outside a frame; at the end of the current frame inside one.
    // False (and a logged error) for an unknown scene.
    static bool LoadScene(const std::string& name);
    // Completes at the end of the next frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static const std::string& ActiveSceneName();
    static Event<const std::string&>& SceneLoaded();

    // Keeps the object's root across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // Frame loop: runs loads that are due.
    static void ProcessPending();
    // Forgets the active scene, pending loads and listeners (tests); keeps registrations.
    static void Reset();

private:
    static void Apply(const std::string& name);
};

} // namespace engine
