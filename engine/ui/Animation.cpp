/*
 * Plays one stored clip at a time on the component's object. Play picks the clip and writes its
 * first pose; Update then calls Advance, which moves time_, wraps it by the clip's mode and
 * samples the clip. An empty current_ means that nothing is playing.
 */
#include "engine/ui/Animation.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

#include <cmath>

namespace engine {

void Animation::AddClip(AnimationClip clip) {
    std::string name = clip.name;
    // A clip of the same name is replaced; if it was playing, time_ runs on in the new one.
    clips_[name] = std::move(clip);
}

float Animation::ClipLength(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second.Length();
}

bool Animation::HasClip(const std::string& name) const {
    return clips_.count(name) > 0;
}

bool Animation::Play(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log::Warning("Animation on '" + GetGameObject()->Path() + "' has no clip '" + name + "'");
        return false;
    }
    current_ = name;
    time_ = 0;
    it->second.Sample(*GetGameObject(), 0);
    return true;
}

void Animation::Stop() {
    current_.clear();
}

void Animation::Start() {
    // A clip started before Start wins over the automatic one.
    if (!autoPlay_.empty() && current_.empty()) {
        Play(autoPlay_);
    }
}

void Animation::Update() {
    if (IsPlaying()) {
        SceneChanges::Note(); // a clip may drive values no setter notes
    }
    Advance(Time::DeltaTime());
}

void Animation::Advance(float dt) {
    auto it = clips_.find(current_);
    if (it == clips_.end()) {
        return;
    }
    const AnimationClip& clip = it->second;
    const float length = clip.Length();
    time_ += dt * speed_;
    float t = time_;
    bool finished = false;
    switch (clip.wrapMode) {
    case AnimationClip::WrapMode::Loop:
        // The length test avoids fmod by 0, which gives NaN.
        t = length > 0 ? std::fmod(time_, length) : 0;
        break;
    case AnimationClip::WrapMode::PingPong:
        if (length > 0) {
            // With length 2, time_ 3 gives cycle 3 and t = 4 - 3 = 1, on the way back.
            const float cycle = std::fmod(time_, 2 * length);
            t = cycle <= length ? cycle : 2 * length - cycle;
        }
        break;
    case AnimationClip::WrapMode::ClampForever:
        t = std::min(time_, length);
        break;
    case AnimationClip::WrapMode::Once:
        t = std::min(time_, length);
        finished = time_ >= length;
        break;
    }
    const std::string name = current_;
    clip.Sample(*GetGameObject(), t);
    if (finished) {
        // Cleared before the event, so a listener can Play the next clip without having it wiped
        // afterwards. The copied name stays valid meanwhile.
        current_.clear();
        onFinished_.Invoke(name);
    }
}

} // namespace engine
