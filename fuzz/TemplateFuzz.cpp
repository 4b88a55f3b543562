// The template loader: any JSON node builds a tree (problems logged and
// collected) or nothing, and the tree is cloned and destroyed again.
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "game/framework/FrameworkModule.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Returns a value only so that a static initialiser can run it: the engine is set up on the first
// input and kept for later ones.
bool Prepare() {
    engine::Log::SetEnabled(false);
    engine::Engine::Reset();
    engine::AppPaths::SetContentDirs({GAME_CONTENT_SOURCE, GAME_CONTENT_BUILD});
    engine::UISystem::Install();
    engine::UISystem::SetScreenSize(540, 960);
    game::FrameworkModule::RegisterComponents();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = Prepare();
    (void)prepared;
    const auto node = nlohmann::json::parse(data, data + size, nullptr, false);
    if (node.is_discarded()) {
        return 0;
    }
    std::vector<std::string> errors;
    // Problems go into errors and do not end the run; a null object means that nothing was built.
    engine::GameObject* object = engine::Templates::InstantiateJson(node, "fuzz", nullptr, &errors);
    if (object) {
        engine::GameObject* copy = engine::Templates::Clone(*object, nullptr, &errors);
        engine::Engine::Step(1.0f / 60.0f);
        // The original goes before its copy, so the copy has to outlive it. Both are destroyed in
        // the same run, so trees do not pile up from input to input.
        engine::DestroyImmediate(object);
        if (copy) {
            engine::DestroyImmediate(copy);
        }
    }
    return 0;
}
