/*
 * Builds the loading scene in code and moves on from it after a fixed wait. Start puts up the busy
 * overlay, restyles it if it can be found, then starts the coroutine that checks and requests the
 * next scene.
 */
#include "game/framework/Loading.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/framework/Connecting.h"
#include "game/framework/ReferenceResolution.h"

namespace game {

void Loading::RegisterScene() {
    engine::SceneManager::Register(SceneName, [] {
        engine::GameObject* canvas = engine::GameObject::Create("ConnectingCanvas");
        canvas->SetTag(Connecting::CanvasTag);
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>()->SetSortingLayerName("Overlay");
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->SetReferenceResolution({ReferenceResolution::Width, ReferenceResolution::Height});
        scaler->SetMatchWidthOrHeight(0.0f);
        engine::GameObject::Create("Loading")->AddComponent<Loading>();
    });
}

void Loading::Start() {
    // Show comes before the lookup by name, so that the overlay can exist by the time it is
    // restyled.
    Connecting::Show();
    if (engine::GameObject* object = engine::GameObject::FindByName(Connecting::name)) {
        if (Connecting* connecting = object->GetComponent<Connecting>()) {
            connecting->SetBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});
            connecting->SetText("Loading…");
        }
    }
    StartCoroutine(LoadMain());
}

engine::Coroutine Loading::LoadMain() {
    // Real time keeps the wait the same length when game time is slowed or paused.
    co_yield engine::WaitForSecondsRealtime(kWaitSeconds);
    // Without a registered target the coroutine ends here and the loading scene stays up.
    if (!engine::SceneManager::IsRegistered(NextScene)) {
        engine::Log::Error(std::string("scene ") + NextScene + " is not registered");
        co_return;
    }
    engine::SceneManager::LoadSceneAsync(NextScene);
}

} // namespace game
