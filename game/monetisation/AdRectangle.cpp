/*
 * Builds the frame around a rectangle ad from one template that holds both variants, activating
 * the one asked for and sizing it to the ad. The caller gets a plain pointer, which goes stale
 * once the close button destroys the frame.
 */
#include "game/monetisation/AdRectangle.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace game {

engine::GameObject* AdRectangle::Create(AdMobManager::AdRectangleType type, engine::Vector2 adSize,
                                        std::function<void()> close) {
    engine::GameObject* canvas = engine::GameObject::FindWithTag(kCanvasTag);
    if (!canvas) {
        engine::Log::Warning("no canvas tagged AdsCanvas: the rectangle ad shows without its frame");
        return nullptr;
    }
    engine::GameObject* frame = engine::Templates::Instantiate(kTemplate, canvas);
    if (!frame) {
        return nullptr;
    }
    const bool wait = type == AdMobManager::AdRectangleType::Wait;
    engine::GameObject* variant = frame->Find(wait ? "AdWait" : "AdTransition");
    engine::GameObject* closeObject = variant ? variant->Find("BtnClose") : nullptr;
    engine::Button* button = closeObject ? closeObject->GetComponent<engine::Button>() : nullptr;
    // Checked before the variant is activated; the half-made frame is destroyed, so a broken
    // template leaves nothing on the canvas.
    if (!variant || !button) {
        engine::Log::Error(std::string(kTemplate) + ": a frame variant or its close button is missing");
        engine::Destroy(frame);
        return nullptr;
    }
    variant->SetActive(true);
    // A 300 by 250 ad gives a panel of 338 by 282 for Wait and 350 by 470 for Transition.
    const engine::Vector2 margin = wait ? engine::Vector2{38.0f, 32.0f} : engine::Vector2{50.0f, 220.0f};
    if (auto* rect = variant->GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta({adSize.x + margin.x, adSize.y + margin.y});
    }
    engine::Handle<engine::GameObject> handle(frame);
    // The frame may already be gone when the click arrives, so it is held by handle; close runs
    // either way, after the frame.
    button->OnClick().AddListener(*button, [handle, close] {
        if (engine::GameObject* object = handle.Get()) {
            engine::Destroy(object);
        }
        if (close) {
            close();
        }
    });
    engine::Handle<engine::Button> buttonHandle(button);
    engine::TweenManager::Default().DelayedCall(
        *button, kCloseDelay,
        [buttonHandle] {
            if (engine::Button* b = buttonHandle.Get()) {
                b->SetInteractable(true);
            }
        },
        true);
    return frame;
}

} // namespace game
