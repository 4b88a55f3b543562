#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animation;
}

namespace game {

// The story's next-line marker: "Default" moves it, "stop" holds it.
class Glyph : public engine::Component {
public:
    // Each plays its clip at 1/speed and returns the clip's length.
    float Move(float speed);
    float Stop(float speed);
    bool IsPlaying() const;

protected:
    void Awake() override;

private:
    float PlayClip(const char* clip, float speed);

    engine::Handle<engine::Animation> _animation;
};

} // namespace game
