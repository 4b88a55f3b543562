#pragma once

#include "game/monetisation/AdMobManager.h"

#include "engine/core/Vector2.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace game {

// The frame drawn around the rectangle ad: a dimmed screen, a panel of the
// ad's size plus a margin and a close button that answers after 0.8 s.
class AdRectangle {
public:
    static constexpr const char* kCanvasTag = "AdsCanvas";
    static constexpr float kCloseDelay = 0.8f;
    static constexpr const char* kTemplate = "Prefabs/AdRectangle";

    // The frame under the canvas tagged "AdsCanvas"; null (logged) without one.
    static engine::GameObject* Create(AdMobManager::AdRectangleType type, engine::Vector2 adSize,
                                      std::function<void()> close);
};

} // namespace game
