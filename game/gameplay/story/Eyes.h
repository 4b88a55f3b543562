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
    // Above every picture layer (characters 4+, stills 64+, cross-fades 70+),
    // below the text window (85): closed eyes hide the still too.
    static constexpr int kSortingOrder = 80;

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
