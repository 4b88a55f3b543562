/*
 * Stores keys sorted by time and blends between them with cubic Hermite segments. Each key carries
 * an incoming and an outgoing slope; FromJson works these out for plain pairs so that the segments
 * come out straight. Evaluate holds the first and last values outside the key range.
 */
#include "engine/ui/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // The stable sort keeps keys of equal time in the given order, which makes a step: with (0,0),
    // (1,0), (1,5), (2,5) the value at time 1 is 5.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0, value, 0, 0}});
}

bool AnimationCurve::FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error) {
    if (!json.is_array() || json.empty()) {
        error = "keys need a list of [time, value] pairs";
        return false;
    }
    std::vector<Key> keys;
    std::vector<bool> explicitTangents;
    for (const auto& k : json) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) ||
            !std::all_of(k.begin(), k.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            error = "a key is not [time, value] or [time, value, in, out]: " + k.dump();
            return false;
        }
        Key key{k[0].get<float>(), k[1].get<float>(), 0, 0};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        keys.push_back(key);
        explicitTangents.push_back(k.size() == 4);
    }
    // Pairs: straight segments (slopes to the neighbours).
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (explicitTangents[i]) {
            continue;
        }
        // For [0,0], [0.2,1.2], [0.3,1] the middle key gets slope 6 in and -2 out. Where there is
        // no neighbour, or its time is equal, the slope stays 0.
        if (i > 0 && keys[i].time > keys[i - 1].time) {
            keys[i].inTangent = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
        }
        if (i + 1 < keys.size() && keys[i + 1].time > keys[i].time) {
            keys[i].outTangent = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
        }
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The two clamps above ensure that a key lies on each side of time, so both next and next - 1
    // exist.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) {
        return b.value;
    }
    const float t = (time - a.time) / dt;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Slopes are per unit of time while t runs from 0 to 1, hence the factor dt. From (0,0) to
    // (2,4) with slopes 2, time 1 gives 0.5 + 2 - 0.5 = 2, on the straight line.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace engine
