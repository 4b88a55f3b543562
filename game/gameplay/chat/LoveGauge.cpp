/*
 * Shows the love value as a filled bar with a whole percentage and animates its changes. Value
 * changes end in ShowValue, which keeps _percent, bar and text together, so a new climb starts
 * from what is on screen. The value tween is found again by UpdateGaugeId, while _isTween tells
 * whether the endless alert pulse owns the scale.
 */
#include "game/gameplay/chat/LoveGauge.h"

#include "game/gameplay/overlay/MotionTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game {

void LoveGauge::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_imgMeter", _imgMeter);
    binder.Bind("_txtPercent", _txtPercent);
}

void LoveGauge::Show() {
    GetGameObject()->SetActive(true);
}

void LoveGauge::Hide() {
    GetGameObject()->SetActive(false);
}

// The small addend lifts products that land just under a whole number: 0.95f is stored slightly
// low and gives 94.9999988, which then floors to 95.
std::string LoveGauge::PercentText(float value) {
    // The product in double, so 0.29f shows 28 as the single-precision value reads.
    const int whole = static_cast<int>(std::floor(static_cast<double>(value) * 100.0 + 1e-4));
    return std::to_string(whole) + "%";
}

void LoveGauge::ShowValue(float value) {
    _percent = value;
    if (engine::Image* meter = _imgMeter.Get()) {
        meter->SetFillAmount(value);
    }
    if (engine::Text* text = _txtPercent.Get()) {
        text->SetText(PercentText(value));
    }
}

void LoveGauge::SetGauge(float value) {
    // Killed first, because the next step of a running climb would overwrite the value set here.
    engine::TweenManager::Default().KillById(UpdateGaugeId);
    GetGameObject()->SetActive(true);
    ShowValue(value);
}

void LoveGauge::UpdateGauge(float value) {
    engine::Transform& transform = GetGameObject()->GetTransform();
    // During an alert the endless pulse already drives the scale, so the short one is left out.
    // Its two yoyo loops go up and back, ending at normal size.
    if (!_isTween) {
        transform.SetLocalScale({1.0f, 1.0f});
        MotionTweens::Scale(transform, 1.1f, 0.35f).SetLoops(2, engine::LoopType::Yoyo);
    }
    engine::TweenManager::Default().KillById(UpdateGaugeId);
    engine::TweenManager::Default()
        .Float(*this, _percent, value, 0.5f, [this](float v) { ShowValue(v); })
        .SetId(UpdateGaugeId)
        .OnComplete([this, value] { ShowValue(value); });
}

void LoveGauge::Alert(bool on) {
    if (!on) {
        Stop();
        return;
    }
    if (_isTween) {
        return;
    }
    _isTween = true;
    MotionTweens::Scale(GetGameObject()->GetTransform(), 1.1f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
}

void LoveGauge::Stop() {
    if (!_isTween) {
        return;
    }
    _isTween = false;
    // The kill comes before the reset, so that no later tween step replaces the normal scale.
    engine::TweenManager::Default().KillByTarget(GetGameObject());
    GetGameObject()->GetTransform().SetLocalScale({1.0f, 1.0f});
}

} // namespace game
