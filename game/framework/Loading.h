#pragma once

#include "engine/core/Component.h"

#include "game/framework/SceneNames.h"

namespace game {

// The loading scene "LoadingScene": shows the busy overlay with "Loading…"
// on a clear background, then after 1.32 s of real time loads "MainScene".
class Loading : public engine::Component {
public:
    static constexpr const char* SceneName = SceneNames::Loading;
    static constexpr const char* NextScene = SceneNames::Main;
    static constexpr float kWaitSeconds = 1.32f;

    // Registers "LoadingScene": a canvas tagged "ConnectingCanvas" and this
    // component.
    static void RegisterScene();

protected:
    void Start() override;

private:
    engine::Coroutine LoadMain();
};

} // namespace game
