#pragma once

#include "engine/core/Component.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/UIEvent.h"

#include <map>
#include <string>

namespace engine {

// A named-clip player: holds clips by name and plays one at a time on its
// object's tree, in game time times its speed. A clip played once stops at
// its end (keeping the last values) and raises OnFinished.
class Animation : public Component {
public:
    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const;
    // The clip's length in seconds at speed 1 (0 for an unknown clip).
    float ClipLength(const std::string& name) const;
    // False (and a log line) for an unknown clip.
    bool Play(const std::string& name);
    void Stop();
    bool IsPlaying() const { return !current_.empty(); }
    bool IsPlaying(const std::string& name) const { return current_ == name; }
    const std::string& CurrentClip() const { return current_; }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Played from Start when set (templates).
    void SetAutoPlay(std::string clip) { autoPlay_ = std::move(clip); }
    // Moves the playing clip on by dt seconds (Update calls it).
    void Advance(float dt);
    UIEvent<const std::string&>& OnFinished() { return onFinished_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::map<std::string, AnimationClip> clips_;
    std::string current_;
    std::string autoPlay_;
    float time_ = 0;
    float speed_ = 1;
    UIEvent<const std::string&> onFinished_;
};

} // namespace engine
