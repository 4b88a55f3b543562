#pragma once

#include "game/gameplay/loginbonus/LoginBonusCards.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReactiveProperty.h"

#include <functional>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class BaseButton;
class ScratchItem;

// The daily login bonus: six face-down cards of which the player scratches
// one; when a rewarded video (or else an interstitial) can be shown, a
// movie panel then offers a second scratch for watching it. The day's order,
// the scratched card and a pending movie step survive a restart.
class LoginBonus : public engine::Component, public engine::TemplateBindable {
public:
    using Action = std::function<void()>;
    static constexpr const char* objName = "LoginBonusCanvas";
    static constexpr const char* kTemplate = "Prefabs/LoginBonus/LoginBonusCanvas";
    static constexpr const char* kCandyCard = "Prefabs/LoginBonus/ScratchItemCandy";
    static constexpr const char* kHintCard = "Prefabs/LoginBonus/ScratchItemHint";
    static constexpr const char* kOpenSound = "Sounds/login";
    // The analytics event of the watched video.
    static constexpr const char* kVideoEvent = "Advertisement_Loginbonus";
    static constexpr float kPanelSeconds = 0.35f;

    // Opens the panel unless it is open; onClosed runs after its close and
    // the roster's notices.
    static void Show(Action onClosed = {});
    static void Close();
    static bool IsButtonActive();
    static void ButtonActive(bool active);

    // The movie step can be offered now: a rewarded video is ready or an
    // interstitial can be shown. The one test of the offer, its resume and
    // the return of the bonus on the same day.
    static bool CanOfferMovie();

    static bool IsInProgress();
    static void SetInProgress(bool inProgress);
    static bool IsUsedMovieBonus();
    // Where card index lies in the panel.
    static engine::Vector2 CardPosition(int index);

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Awake() override;
    void Start() override;

private:
    static void ClearFlags();
    // Every card left shows what it held (the panel's reveal flag).
    static void RevealAll();
    static LoginBonusCards::Order TodaysOrder();
    void MakeCards();
    void ResumeOrFinish();
    void AfterScratch();
    void OpenMoviePanel();
    void CloseMoviePanel();
    void OnMovie();
    void MovieBonus();

    engine::Handle<engine::CanvasGroup> _loginBonus;
    engine::Handle<BaseButton> _btnCanvas;
    engine::Handle<engine::GameObject> _movieBonus;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<BaseButton> _btnClose;
    engine::Handle<BaseButton> _btnMovie;
    engine::Handle<engine::GameObject> _scratchGroup;
    engine::ReactiveProperty<bool> _allScratchOpen{false};
    LoginBonusCards::Order _itemList{};
    Action onClosed_;
    float moviePanelHeight_ = 0.0f;
    bool movieButtonsBound_ = false;
};

} // namespace game
