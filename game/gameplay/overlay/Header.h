#pragma once

#include "game/framework/ScreenState.h"
#include "game/framework/seams/IHeader.h"
#include "game/gameplay/overlay/BaseUI.h"

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

#include <array>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class BaseButton;
class IconHeart;
class LoveGauge;

// The top bar over the screens: the screen title, the hearts row with its
// refill timer, the candy, help and back buttons, the heart refill by
// rewarded video and the chat's love gauge. Groups of these belong to
// screens and fade with them; the navigator refreshes it through IHeader.
class Header : public BaseUI, public IHeader {
public:
    static constexpr const char* TitleTemplate = "Prefabs/UI/HeaderTitle";
    static constexpr const char* LayoutHeartsTemplate = "Prefabs/Common/LayoutHearts";
    static constexpr const char* TimerFont = "Fonts/hiragino-sans-cns-w3";
    static constexpr float MovieButtonShownY = -210.0f;
    static constexpr float MovieButtonHiddenY = -50.0f;
    static constexpr float MovieButtonLifetime = 50.0f;
    static constexpr double TapSpan = 100.0;

    // The icon powers of the eight hearts, left to right, for a heart count.
    static std::array<int, 8> HeartPowers(int heartCount);
    // "mm:ss後\n就能回復體力".
    static std::string TimerText(int seconds);

    void Init() override;

    // IHeader.
    void UpdateUI(ScreenState current) override;
    void FadeUI(ScreenState outScreen, ScreenState inScreen) override;
    void UpdateUI();

    void SetTitle(float duration);
    void LayerToFront();
    void CancelLayerToFront();
    void BackButtonEnable();
    void BackButtonDisable();
    bool IsEnableBackButton() const { return _isEnableBackButton; }
    void setTalkDetailKeyboradOpen(bool flag) { _isTalkDetailKeyboradOpen = flag; }
    bool isTalkDetailKeyboradOpen() const { return _isTalkDetailKeyboradOpen; }
    LoveGauge* GetLoveGauge() const { return _loveGauge.Get(); }
    bool IsShowMovieButton() const { return _isShowMovieButton; }
    engine::GameObject* TitleWrapper() const { return _titleWrapper.Get(); }

    // Reactions, public for the tests that drive them.
    void UpdateHeartGauge(int heartCount);
    void UpdateTimerText(int seconds);
    void OnTapMovieRecovery();
    void OnTapUseItem();
    void OnTapHelp();
    void OnTapBack();

    void BindFields(engine::FieldBinder& binder) override;

private:
    std::vector<engine::CanvasGroup*> GroupsOf(ScreenState screen) const;
    void HelpButtonRule(ScreenState screen);
    void ShowMovieButton();
    static void ShowCandyNotAvailable();
    void HideMovieButton(float duration);
    void FadeGroup(engine::CanvasGroup* group, float to, bool deactivateAfter);
    void OnBackKey();

    engine::Handle<engine::CanvasGroup> _cgBtnMovieRecover, _cgBtnBack, _cgHeartGauge, _cgRecoverTime,
        _cgBtnHelp, _cgBtnUseItem, _cgLoveGauge;
    engine::Handle<engine::GameObject> _header, _imgHeader, _titleWrapper, _heartGauge, _layoutHearts,
        _recoverTime;
    engine::Handle<engine::Text> _time;
    engine::Handle<BaseButton> _btnBack, _btnHelp, _btnMovieRecovery, _btnUseItem;
    engine::Handle<engine::Image> _tapTv;
    engine::Handle<LoveGauge> _loveGauge;
    std::vector<IconHeart*> hearts_;
    bool _isShowMovieButton = false;
    bool _isTalkDetailKeyboradOpen = false;
    bool _isEnableBackButton = true;
    engine::Tween movieHideTimer_;
    engine::Tween tapTvLoopStart_;
};

} // namespace game
