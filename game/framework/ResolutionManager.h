#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/reactive/IObservable.h"
#include "game/framework/AspectType.h"
#include "game/framework/ReferenceResolution.h"

#include <functional>

namespace engine {
class RectTransform;
}

namespace game {

// On the main scene's root canvas: classifies the screen's aspect, sizes
// the display area for it and keeps a strip at the bottom for the banner ad
// unless ads are removed.
class ResolutionManager : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* RootCanvasName = "RootCanvas";
    static constexpr float kBaseWidth = ReferenceResolution::Width;
    static constexpr float kTallBaseHeight = ReferenceResolution::Height;
    static constexpr float kNotchAspect = 1.78f;
    static constexpr float kTallAspect = 2.17f;

    // The ad controller's side: banner height and the ads-removed state
    // (delivers its current value on subscribe). Unset: 0 and no changes.
    static AspectType GetAspectType();
    static float GetDisplayAreaWidth();
    static float GetDisplayAreaHeight();
    static float BANNER_SIZE();
    // Ad test switches of the device preferences ("btnNoMovie", "btnAlwaysSkip").
    static bool GetNoMovieFlag();
    static bool GetAlwaysSkipFlag();
    static bool ChangeNoMovieFlag();

    void ChangeResolution(int width, int height);
    void ChangeDisplayArea(bool isAdDelete, bool isAnimation);

    AspectType Aspect() const { return _aspectType; }
    engine::Vector2 BaseSizeDelta() const { return _baseSizeDelta; }
    void Configure(engine::RectTransform* deviceArea, engine::RectTransform* displayArea,
                   bool isSupportDeleteAd, bool isDisplayAreaAnchorCenter, bool isTestAdDelete);

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Start() override;

private:
    static ResolutionManager* OnRootCanvas();

    engine::Handle<engine::RectTransform> _deviceArea;
    engine::Handle<engine::RectTransform> _displayArea;
    bool _isSupportDeleteAd = true;
    bool _isDisplayAreaAnchorCenter = true;
    bool _isTestAdDelete = false;
    float _duration = 1.0f;
    bool _isAnimationChangeDisplayArea = true;
    AspectType _aspectType = AspectType::iPhone8;
    engine::Vector2 _baseSizeDelta;
    float _displayAreaWidth = 0.0f;
    float _displayAreaHeight = 0.0f;
    float _tempAspect = 0.0f;
};

} // namespace game
