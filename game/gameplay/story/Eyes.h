#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Animation;
}

namespace game {

// The eyelid overlay of a story: "Default" closes the lids, "Open" opens them.
class Eyes : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/Story/Eyes";
    static constexpr const char* Tag = "Eyes";
    static constexpr int kSortingOrder = 51;

    // Each returns the clip's length in seconds.
    float Close(float duration);
    float Open(float duration);
    float Play(const std::string& clip, float speed);

protected:
    void Awake() override;

private:
    engine::Handle<engine::Animation> _animation;
};

} // namespace game
