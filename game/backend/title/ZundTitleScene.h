#pragma once

#include "game/backend/debug/TitleDebugSwitch.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class BaseButton;
class TitleMenuDialog;

// The title scene "ZundTitleScene": where every run begins and every return
// to the title lands. A warning, the start request to the backend and what
// its answer asks for (data moved away, maintenance, a forced update, a lost
// point use), then a tap into the game, through the terms of service on a
// first start.
class ZundTitleScene : public engine::Component {
public:
    static constexpr const char* SceneName = "ZundTitleScene";
    static constexpr const char* kTemplate = "Prefabs/Title/ZundTitleScene";
    static constexpr const char* kBgm = "Sounds/game";
    static constexpr float kWarningSeconds = 3.0f;
    static constexpr float kSkipAfterSeconds = 1.5f;
    static constexpr float kRevealDelay = 0.5f;
    static constexpr float kTermsHeight = 670.0f;
    static constexpr int kDialogFailedUsePoint = 10;
    static constexpr int kDialogDataReseted = 11;
    static constexpr int kDialogInheritanceComplete = 12;
    static constexpr int kDialogTermsBefore = 18;
    static constexpr int kDialogTerms = 19;
    static constexpr int kDialogCacheClear = 20;

    // Registers the scene: its canvases and the title template.
    static void RegisterScene();

    void wakeAppEffect();
    void StartZundRequestAction();
    void ZundStartRequest(std::function<void()> actionConnectSuccess);
    void ZundRequestCallback(const std::function<void()>& actionConnectSuccess);
    void ZundNotIssueRequestCallback(const std::function<void()>& actionConnectSuccess);
    void CreateTermOfServiceDialog();

    // The start request has gone out (once per scene).
    bool HasStarted() const { return _started; }

protected:
    void Awake() override;
    void Start() override;

private:
    void FindParts();
    void BindButtons();
    void OnTapMain();
    void OnConnectSuccess();
    void Reveal();
    // The server-mode switch and the version text's colour, then the testers'
    // panel while the debug gate is open.
    void RevealDebugTools();
    void OnDebugSwitchTap();
    void SetVersionText();
    void ShowDataMovedDialogs();
    void HandleFailedRequestType();
    void OpenTermsDialog();
    void AgreeAndEnter();
    void TransitionLoading();
    void SetActive(engine::GameObject* object, bool active);

    engine::Handle<engine::Image> _tapToStart;
    engine::Handle<engine::Text> _txtUserID;
    engine::Handle<engine::Text> _txtVersion;
    engine::Handle<BaseButton> _btnMainScene;
    engine::Handle<BaseButton> _btnInheritance;
    engine::Handle<BaseButton> _btnCacheClear;
    engine::Handle<BaseButton> _btnMenu;
    engine::Handle<engine::GameObject> _canvasAnimation;
    engine::Handle<engine::GameObject> _uiTops;
    engine::Handle<engine::GameObject> _uiBottoms;
    engine::Handle<engine::CanvasGroup> _canvasGroupWarning;
    engine::Handle<engine::CanvasGroup> _txtWarning;
    engine::Handle<engine::Button> _btnWarningSkip;
    engine::Handle<TitleMenuDialog> _titleMenuDialog;
    engine::Handle<BaseButton> _btnDebugSwitch;
    TitleDebugSwitch _debugSwitch;
    TitleDebugSwitch::Mode _debugSwitchMode = TitleDebugSwitch::Mode::Hidden;
    engine::Tween _warningTimer;
    bool _started = false;
};

} // namespace game
