#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

// A curve of keyframes with tangents (cubic Hermite between keys), clamped
// before the first and after the last key.
class AnimationCurve {
public:
    struct Key {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);
    // Straight lines between the points (tangents follow the neighbours).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);
    // [[t, v], [t, v, in, out], ...]; pairs get linear tangents. False on bad input.
    static bool FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }
    float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Key> keys_;
};

} // namespace engine
