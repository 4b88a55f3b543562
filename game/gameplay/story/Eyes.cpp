/*
 * Plays the eyelid clips on the Animation found in Awake, which also puts the canvas at its own
 * sorting order. Close and Open turn a duration into a playback speed and leave the rest to Play.
 */
#include "game/gameplay/story/Eyes.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Log.h"

#include <cstdio>

namespace game {

void Eyes::Awake() {
    _animation = GetComponent<engine::Animation>();
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("UI");
        canvas->SetSortingOrder(kSortingOrder);
    }
}

float Eyes::Close(float duration) {
    // Speed is the inverse of duration: 0.5 plays at 2. Zero or less falls back to speed 1,
    // avoiding a division by zero.
    return Play("Default", duration > 0 ? 1.0f / duration : 1.0f);
}

float Eyes::Open(float duration) {
    return Play("Open", duration > 0 ? 1.0f / duration : 1.0f);
}

float Eyes::Play(const std::string& clip, float speed) {
    // With no Animation nothing plays, and callers get a length of 0.
    if (!_animation) {
        return 0.0f;
    }
    _animation->SetSpeed(speed);
    _animation->Play(clip);
    const float length = _animation->ClipLength(clip);
    char line[96];
    std::snprintf(line, sizeof line, "再生速度 : %g : 長さ : %g", speed, length);
    engine::Log::Error(line);
    return length;
}

} // namespace game
