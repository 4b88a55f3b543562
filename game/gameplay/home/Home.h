#pragma once

#include "game/framework/ScreenBase.h"
#include "game/gameplay/Character.h"

#include "engine/core/Handle.h"

#include <array>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class HomeCharacter;

// The home screen: the twelve characters as tiles on two pages. A tile opens
// his chat, takes a heart to hurry his reply (the tenth brings it at once),
// shakes a finished character or tells when a locked one comes. Each show
// runs the start-up chain: voice check, the tutorial step or the login bonus
// and character notices, the house ad and the time-sale notice.
class Home : public ScreenBase {
public:
    static constexpr float kPageWidth = 1126.0f;
    static constexpr float kPageSeconds = 0.6f;
    static constexpr int kHeartsForReply = 10;
    static constexpr const char* kTranslatorCodeSetting = "/home/translatorAccessCode";

    void Initialize() override;
    void Show() override;
    void BindFields(engine::FieldBinder& binder) override;

    void TapCharacter(Character character);
    void Move(bool next);
    bool IsTitleTransition() const;
    HomeCharacter* Tile(Character character) const;
    // Translator mode: the backend's "debug" template equals the configured
    // access code (none configured: never).
    static bool IsTranslatorMode();

protected:
    void Awake() override;

private:
    void BindTiles();
    void RunStartUpChain();
    void AfterVoiceCheck();
    void StartTutorialStep();
    void HouseAdStep();
    // After the login bonus closed: the house ad under its common cap, then the sale's offer.
    void AfterLoginBonus();
    void TimeSaleStep();
    void SetArrowInteractable(engine::Handle<engine::Button>& button, bool on);

    std::array<engine::Handle<HomeCharacter>, kCharacterCount> tiles_;
    engine::Handle<engine::RectTransform> _rectTransPage;
    engine::Handle<engine::Button> _btnPrev;
    engine::Handle<engine::Button> _btnNext;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::GameObject> _debugs;
    bool _moving = false;
};

} // namespace game
