#pragma once

#include "engine/ui/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A named clip of keyframed property tracks. A track names an object by
// path below the player ("" = its own object) and one property:
// anchoredPosition.x/y, localPosition.x/y, localScale (both axes),
// localScale.x/y, rotation, sizeDelta.x/y, color.r/g/b/a (graphic),
// alpha (canvas group), fillAmount (image), active (value above 0.5).
class AnimationClip {
public:
    enum class WrapMode { Once, Loop, PingPong, ClampForever };
    struct Track {
        std::string path;
        std::string property;
        AnimationCurve curve;
    };

    std::string name;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Track> tracks;

    float Length() const;
    // {"name": "Pop", "wrapMode": "Once", "tracks": [{"path": "Icon",
    //  "property": "localScale", "keys": [[0, 0], [0.2, 1.2], [0.3, 1]]}]}
    static bool FromJson(const nlohmann::json& json, AnimationClip& out, std::string& error);
    static bool IsKnownProperty(const std::string& property);
    // Writes every track's value at time (already wrapped) to the objects under root.
    void Sample(GameObject& root, float time) const;
};

} // namespace engine
