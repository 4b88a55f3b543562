/*
 * Fits the UI to the screen: the height-to-width ratio selects an aspect type and a base size, and
 * the display area gets that size, less a strip for the banner when ad removal is supported. Start
 * calls ChangeResolution, which stores the base size and hands over to ChangeDisplayArea, where
 * the banner is subtracted; a change of the ads-removed state later enters at ChangeDisplayArea
 * alone. The base size must therefore be set before ChangeDisplayArea runs. The static getters
 * look up the instance on the root canvas and return what ChangeResolution stored there.
 */
#include "game/framework/ResolutionManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenProperty.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "engine/util/Preferences.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"

namespace game {

namespace {

float AnchoredY(const engine::RectTransform& rt) {
    return rt.AnchoredPosition().y;
}

// Keeps x as it is, so that with AnchoredY it forms a getter and setter pair through which a tween
// can drive y alone.
void SetAnchoredY(engine::RectTransform& rt, float y) {
    rt.SetAnchoredPosition({rt.AnchoredPosition().x, y});
}

// A missing key reads as 0, so a switch that was never set is off, as is one holding a value other
// than 1.
bool PrefIsOne(const char* key) {
    return engine::Preferences::Instance().GetInt(key, 0) == 1;
}

} // namespace

void ResolutionManager::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_deviceArea", _deviceArea);
    binder.Bind("_displayArea", _displayArea);
    binder.Value("_isSupportDeleteAd", _isSupportDeleteAd);
    binder.Value("_isDisplayAreaAnchorCenter", _isDisplayAreaAnchorCenter);
    binder.Value("_isTestAdDelete", _isTestAdDelete);
    binder.Value("_duration", _duration);
    binder.Value("_isAnimationChangeDisplayArea", _isAnimationChangeDisplayArea);
}

// Stores the settings without refitting anything. Start reads them, so call this before it runs.
void ResolutionManager::Configure(engine::RectTransform* deviceArea, engine::RectTransform* displayArea,
                                  bool isSupportDeleteAd, bool isDisplayAreaAnchorCenter,
                                  bool isTestAdDelete) {
    _deviceArea = deviceArea;
    _displayArea = displayArea;
    _isSupportDeleteAd = isSupportDeleteAd;
    _isDisplayAreaAnchorCenter = isDisplayAreaAnchorCenter;
    _isTestAdDelete = isTestAdDelete;
}

// ---- statics ----

ResolutionManager* ResolutionManager::OnRootCanvas() {
    // Null when there is no such canvas or it has no manager; the getters then answer iPhone8 or 0
    // instead of failing.
    engine::GameObject* root = engine::GameObject::FindByName(RootCanvasName, true);
    return root ? root->GetComponent<ResolutionManager>() : nullptr;
}

AspectType ResolutionManager::GetAspectType() {
    const ResolutionManager* manager = OnRootCanvas();
    return manager ? manager->_aspectType : AspectType::iPhone8;
}

float ResolutionManager::GetDisplayAreaWidth() {
    const ResolutionManager* manager = OnRootCanvas();
    return manager ? manager->_displayAreaWidth : 0.0f;
}

float ResolutionManager::GetDisplayAreaHeight() {
    const ResolutionManager* manager = OnRootCanvas();
    return manager ? manager->_displayAreaHeight : 0.0f;
}

float ResolutionManager::BANNER_SIZE() {
    return GameServices::Get<IAdController>().BannerHeight();
}

bool ResolutionManager::GetNoMovieFlag() {
    return PrefIsOne("btnNoMovie");
}
bool ResolutionManager::GetAlwaysSkipFlag() {
    return PrefIsOne("btnAlwaysSkip");
}

bool ResolutionManager::ChangeNoMovieFlag() {
    const bool next = !GetNoMovieFlag();
    engine::Preferences::Instance().SetInt("btnNoMovie", next ? 1 : 0);
    // Saved at once, so the switch does not depend on a later save.
    engine::Preferences::Instance().Save();
    return next;
}

// ---- fitting ----

void ResolutionManager::Start() {
    // Must come before the subscription: a state delivered during Subscribe goes straight to
    // ChangeDisplayArea, which needs the base size set here.
    ChangeResolution(engine::UISystem::ScreenWidth(), engine::UISystem::ScreenHeight());
    std::optional<engine::IObservable<bool>> isAdDelete =
        _isSupportDeleteAd ? GameServices::Get<IAdController>().IsAdDeleteProperty() : std::nullopt;
    if (isAdDelete) {
        // The callback holds a handle instead of a bare this, so a delivery after the component is
        // gone does nothing.
        engine::Handle<ResolutionManager> self(this);
        isAdDelete->Subscribe(*this, [self](const bool& isAdDelete) {
            if (self) {
                // Remembered because ChangeResolution passes this flag on when the aspect changes
                // later.
                self->_isTestAdDelete = isAdDelete;
                self->ChangeDisplayArea(isAdDelete, false);
            }
        });
    }
}

void ResolutionManager::ChangeResolution(int width, int height) {
    // Also keeps the division below from dividing by zero. The previous fit stays in place.
    if (width <= 0 || height <= 0) {
        engine::Log::Warning("ResolutionManager: no screen size");
        return;
    }
    const float aspect = static_cast<float>(height) / static_cast<float>(width);
    // Only the ratio counts: 1500 x 2668 after 750 x 1334 is skipped. The stored ratio starts at
    // 0, which no positive size gives, so the first valid call always goes through.
    if (aspect == _tempAspect) {
        return;
    }
    _tempAspect = aspect;
    engine::Log::Info(std::to_string(width) + " / " + std::to_string(height) + " = " +
                      std::to_string(aspect));
    const float deviceHeight = _deviceArea ? _deviceArea->GetRect().height : kTallBaseHeight;
    // For example 1080 x 1920 gives 1.778 and stays below 1.78, 1125 x 2436 gives 2.165 and lands
    // in the notch range, and 1080 x 2400 gives 2.222 and falls to the last case, which uses the
    // fixed tall height instead of the device area's.
    if (aspect < kNotchAspect) {
        _aspectType = AspectType::iPhone8;
        _baseSizeDelta = {kBaseWidth, deviceHeight};
        engine::Log::Info("iPhone4 ~ iPhone8");
    } else if (aspect < kTallAspect) {
        _aspectType = AspectType::iPhoneX_NOTCH;
        _baseSizeDelta = {kBaseWidth, deviceHeight};
        engine::Log::Info("iPhoneXノッチ対応");
    } else {
        _aspectType = AspectType::Other;
        _baseSizeDelta = {kBaseWidth, kTallBaseHeight};
        engine::Log::Info("iPhoneX以上");
    }
    if (engine::RectTransform* area = _displayArea.Get()) {
        if (_isSupportDeleteAd) {
            const engine::Vector2 anchor =
                _isDisplayAreaAnchorCenter ? engine::Vector2{0.5f, 0.5f} : engine::Vector2{0.5f, 1.0f};
            area->SetAnchors(anchor, anchor);
            area->SetPivot(anchor);
            // The position is cleared first because ChangeDisplayArea carries over x, and in the
            // top-anchored case y as well.
            area->SetAnchoredPosition({0.0f, 0.0f});
            ChangeDisplayArea(_isTestAdDelete, false);
        } else {
            area->SetSizeDelta(_baseSizeDelta);
        }
        // Read back after the unanimated call above, so these are the final sizes; a tween would
        // still be under way here.
        _displayAreaWidth = area->SizeDelta().x;
        _displayAreaHeight = area->SizeDelta().y;
    }
}

void ResolutionManager::ChangeDisplayArea(bool isAdDelete, bool isAnimation) {
    engine::RectTransform* area = _displayArea.Get();
    if (!area) {
        return;
    }
    // With a base of 1126 x 2436 and a banner of 150, the area becomes 1126 x 2286. If centred it
    // moves up to y = 75, so its top stays at 75 + 1143 = 1218, half of 2436, and the free strip
    // lies at the bottom.
    const float banner = isAdDelete ? 0.0f : BANNER_SIZE();
    const engine::Vector2 size{_baseSizeDelta.x, _baseSizeDelta.y - banner};
    // Centre-anchored areas move up by half the strip so the top edge stays.
    const float y = _isDisplayAreaAnchorCenter ? banner * 0.5f : area->AnchoredPosition().y;
    if (!isAnimation) {
        area->SetSizeDelta(size);
        area->SetAnchoredPosition({area->AnchoredPosition().x, y});
        return;
    }
    engine::TweenProperty(*area, &engine::RectTransform::SizeDelta, &engine::RectTransform::SetSizeDelta,
                          size, _duration);
    // A top-anchored area keeps its y, so only its size needs a tween.
    if (_isDisplayAreaAnchorCenter) {
        engine::TweenProperty(*area, &AnchoredY, &SetAnchoredY, y, _duration);
    }
}

} // namespace game
