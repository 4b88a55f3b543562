/*
 * Plays the marker's two clips through PlayClip, using the Animation that Awake looks up.
 */
#include "game/gameplay/story/Glyph.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"

namespace game {

void Glyph::Awake() {
    _animation = GetComponent<engine::Animation>();
}

float Glyph::PlayClip(const char* clip, float speed) {
    if (!_animation) {
        return 0.0f;
    }
    // A larger argument plays slower: 2 gives 0.5. Zero or less gives normal speed.
    _animation->SetSpeed(speed > 0 ? 1.0f / speed : 1.0f);
    _animation->Play(clip);
    return _animation->ClipLength(clip);
}

float Glyph::Move(float speed) {
    return PlayClip("Default", speed);
}

float Glyph::Stop(float speed) {
    return PlayClip("stop", speed);
}

// False while "stop" plays, since just "Default" counts as moving.
bool Glyph::IsPlaying() const {
    return _animation && _animation->IsPlaying("Default");
}

} // namespace game
