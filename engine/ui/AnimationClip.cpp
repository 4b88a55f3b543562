/*
 * Loads keyframed clips from JSON and writes their values to objects. FromJson checks the name,
 * wrap mode, properties and keys, so that a bad clip is refused with a message at load. Sample
 * then finds each track's object, evaluates the track's curve and passes the number to Apply,
 * which turns a property name into a setter call.
 */
#include "engine/ui/AnimationClip.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Keep this list in step with Apply: a name found only there is refused at load, and a name found
// only here loads but does nothing. The array size must match too, as spare entries would be null
// pointers that std::find compares with a string.
const std::array<const char*, 17> kProperties{"anchoredPosition.x",
                                              "anchoredPosition.y",
                                              "localPosition.x",
                                              "localPosition.y",
                                              "localScale",
                                              "localScale.x",
                                              "localScale.y",
                                              "rotation",
                                              "sizeDelta.x",
                                              "sizeDelta.y",
                                              "color.r",
                                              "color.g",
                                              "color.b",
                                              "color.a",
                                              "alpha",
                                              "fillAmount",
                                              "active"};

// Writes one number to the property p of o. If the object lacks the component that p needs, no
// branch acts and the value is dropped without a message.
void Apply(GameObject& o, const std::string& p, float v) {
    Transform& t = o.GetTransform();
    RectTransform* rt = RectTransform::Of(&o);
    if (p == "active") {
        o.SetActive(v > 0.5f);
    } else if (p == "anchoredPosition.x" && rt) {
        // The other axis is read back and kept, so separate x and y tracks can drive the same
        // object.
        rt->SetAnchoredPosition({v, rt->AnchoredPosition().y});
    } else if (p == "anchoredPosition.y" && rt) {
        rt->SetAnchoredPosition({rt->AnchoredPosition().x, v});
    } else if (p == "localPosition.x" || p == "localPosition.y") {
        Vector2 pos = t.LocalPosition();
        (p.back() == 'x' ? pos.x : pos.y) = v;
        if (rt) {
            rt->SetLocalPosition(pos);
        } else {
            t.SetLocalPosition(pos);
        }
    } else if (p == "localScale") {
        // Sets both axes, so a localScale.x track must come later in the clip to have any effect
        // beside this one.
        t.SetLocalScale({v, v});
    } else if (p == "localScale.x") {
        t.SetLocalScale({v, t.LocalScale().y});
    } else if (p == "localScale.y") {
        t.SetLocalScale({t.LocalScale().x, v});
    } else if (p == "rotation") {
        t.SetLocalRotation(v);
    } else if ((p == "sizeDelta.x" || p == "sizeDelta.y") && rt) {
        Vector2 s = rt->SizeDelta();
        (p.back() == 'x' ? s.x : s.y) = v;
        rt->SetSizeDelta(s);
    } else if (p.rfind("color.", 0) == 0) {
        // The prefix test lets all four channels in here, and the last letter picks the one to
        // change. The other three keep their current values.
        if (Graphic* g = o.GetComponent<Graphic>()) {
            Color c = g->GetColor();
            const char channel = p.back();
            (channel == 'r' ? c.r : channel == 'g' ? c.g : channel == 'b' ? c.b : c.a) = v;
            g->SetColor(c);
        }
    } else if (p == "alpha") {
        if (CanvasGroup* group = o.GetComponent<CanvasGroup>()) {
            group->SetAlpha(v);
        }
    } else if (p == "fillAmount") {
        if (Image* image = o.GetComponent<Image>()) {
            image->SetFillAmount(v);
        }
    }
}

} // namespace

bool AnimationClip::IsKnownProperty(const std::string& property) {
    return std::find(kProperties.begin(), kProperties.end(), property) != kProperties.end();
}

// The longest track sets the length. Shorter tracks hold their last key's value until then,
// because the curve clamps. A clip without tracks has length 0.
float AnimationClip::Length() const {
    float length = 0;
    for (const Track& t : tracks) {
        length = std::max(length, t.curve.Duration());
    }
    return length;
}

// Builds into a local clip and moves it to out only at the end, so out is untouched when this
// returns false with error set.
bool AnimationClip::FromJson(const nlohmann::json& json, AnimationClip& out, std::string& error) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
        error = "a clip needs a name";
        return false;
    }
    AnimationClip clip;
    clip.name = json["name"].get<std::string>();
    const std::string wrap = json.value("wrapMode", std::string("Once"));
    static const std::array<std::pair<const char*, WrapMode>, 4> modes{
        {{"Once", WrapMode::Once},
         {"Loop", WrapMode::Loop},
         {"PingPong", WrapMode::PingPong},
         {"ClampForever", WrapMode::ClampForever}}};
    auto mode = std::find_if(modes.begin(), modes.end(), [&](const auto& m) { return wrap == m.first; });
    if (mode == modes.end()) {
        error = "clip '" + clip.name + "' has an unknown wrapMode '" + wrap + "'";
        return false;
    }
    clip.wrapMode = mode->second;
    if (json.contains("tracks")) {
        if (!json["tracks"].is_array()) {
            error = "clip '" + clip.name + "': tracks is not a list";
            return false;
        }
        for (const auto& t : json["tracks"]) {
            Track track;
            // An entry that is not an object gets an empty property and is refused by the check
            // below; calling value() on it would throw instead.
            track.path = t.is_object() ? t.value("path", std::string()) : "";
            track.property = t.is_object() ? t.value("property", std::string()) : "";
            if (!IsKnownProperty(track.property)) {
                error = "clip '" + clip.name + "': unknown property '" + track.property + "'";
                return false;
            }
            std::string why;
            // Missing keys are passed as a null value, which the curve refuses as not being a
            // list. The message then reads like "clip 'Pop', localScale: keys need a list of
            // [time, value] pairs".
            if (!AnimationCurve::FromJson(t.is_object() && t.contains("keys") ? t["keys"] : nlohmann::json(),
                                          track.curve, why)) {
                error = "clip '" + clip.name + "', " + track.property + ": " + why;
                return false;
            }
            clip.tracks.push_back(std::move(track));
        }
    }
    out = std::move(clip);
    return true;
}

void AnimationClip::Sample(GameObject& root, float time) const {
    // Tracks are applied in list order, so the later of two tracks on the same property wins.
    for (const Track& track : tracks) {
        // The path is looked up on every sample, so a child that appears while the clip runs is
        // picked up, and a missing one is simply skipped.
        GameObject* target = track.path.empty() ? &root : root.Find(track.path);
        if (target) {
            Apply(*target, track.property, track.curve.Evaluate(time));
        }
    }
}

} // namespace engine
