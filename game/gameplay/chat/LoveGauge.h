#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// The love-gauge meter in the header: a filled image and "N%" (the whole
// percentage, rounded down). The chat screen drives it.
class LoveGauge : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* UpdateGaugeId = "UpdateGauge";

    void Show();
    void Hide();
    // At once, stopping a running value tween.
    void SetGauge(float value);
    // A pulse and a half-second climb to value.
    void UpdateGauge(float value);
    void CallBackGauge(float value) { ShowValue(value); }
    void Alert(bool on);
    void Stop();

    float Percent() const { return _percent; }
    bool IsAlerting() const { return _isTween; }
    static std::string PercentText(float value);

    void BindFields(engine::FieldBinder& binder) override;

private:
    void ShowValue(float value);

    engine::Handle<engine::Image> _imgMeter;
    engine::Handle<engine::Text> _txtPercent;
    float _percent = 0.0f;
    bool _isTween = false;
};

} // namespace game
