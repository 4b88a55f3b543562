/*
 * Drives the title screen from the first warning to the loading scene. Awake finds the template's
 * parts, Start binds the buttons and shows the warning, and its end or a skip sends the start
 * request once. The backend's answer comes back through one of two callbacks, which call
 * OnConnectSuccess to fade the warning and reveal the buttons, then open the dialogs that are due.
 * A tap on the main button passes the terms and forced-update checks before TransitionLoading.
 * Parts are held by handles tested before use, so a template lacking some of them still runs.
 */
#include "game/backend/title/ZundTitleScene.h"

#include "game/backend/ZundConfig.h"
#include "game/backend/ZundManager.h"
#include "game/backend/ZundPointRequestLog.h"
#include "game/backend/debug/DebugButtons.h"
#include "game/backend/title/LegalTextView.h"
#include "game/backend/title/TitleMenuDialog.h"
#include "game/backend/transfer/InheritanceDialog.h"
#include "game/backend/transfer/ZundInheritance.h"
#include "game/framework/AudioManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/framework/Connecting.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogManager.h"
#include "game/framework/DialogSmallInnerScrollView.h"
#include "game/framework/Loading.h"
#include "game/framework/SaveKey.h"
#include "game/framework/SaveManager.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/INotifications.h"
#include "game/framework/seams/IPlayerRecord.h"
#include "game/framework/seams/ITransferCheck.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Preferences.h"

namespace game {
namespace {

constexpr double kTapSpanMs = 100.0;

// Gives the scene's canvases one shared reference resolution, so they differ just in name, layer
// and tag. An empty tag leaves the object's tag as created.
engine::GameObject* MakeCanvas(const std::string& name, const std::string& layer, const std::string& tag) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Canvas>()->SetSortingLayerName(layer);
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1126.0f, 2436.0f});
    scaler->SetMatchWidthOrHeight(0.0f);
    if (!tag.empty()) {
        object->SetTag(tag);
    }
    return object;
}

// A missing object or component is logged and gives an empty handle instead of stopping the scene,
// so callers have to test the handle before they use it.
template <typename T> engine::Handle<T> PartOf(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root->Find(path);
    T* part = object ? object->GetComponent<T>() : nullptr;
    if (!part) {
        engine::Log::Error(std::string("title scene: no ") + path);
    }
    return engine::Handle<T>(part);
}

// Starts from the group's present alpha, which is read at once, so group must not be null here.
// Later steps go through the handle. The tween is returned so that the caller can chain
// OnComplete.
engine::Tween FadeGroup(const engine::Component& owner, engine::CanvasGroup* group, float to, float seconds) {
    engine::Handle<engine::CanvasGroup> handle(group);
    return engine::TweenManager::Default().Float(owner, group->Alpha(), to, seconds, [handle](float v) {
        if (handle) {
            handle->SetAlpha(v);
        }
    });
}

// For dialogs that just inform: the centre button closes them and no further action follows.
void OpenPlainDialog(int dialogNo) {
    CommonManager::DialogRequest request;
    request.dialogNo = dialogNo;
    request.center = [](const CommonManager::Closer& close) { close(nullptr, false); };
    CommonManager::OpenDialog(request);
}

} // namespace

void ZundTitleScene::RegisterScene() {
    // The lambda is stored under the scene's name and builds the scene's objects when it is run,
    // so registering alone creates nothing.
    engine::SceneManager::Register(SceneName, [] {
        engine::GameObject::Create("ZundConfig")->AddComponent<ZundConfig>();
        engine::GameObject* canvas = MakeCanvas("TitleCanvas", "UI", "UICanvas");
        MakeCanvas("DialogCanvas", "Dialog", DialogManager::DialogCanvasTag);
        MakeCanvas("ConnectingCanvas", "Overlay", Connecting::CanvasTag);
        engine::GameObject* root = engine::Templates::Instantiate(kTemplate, canvas);
        if (!root) {
            engine::Log::Error(std::string("the title template ") + kTemplate + " could not be made");
            return;
        }
        // The menu component goes on before the scene component, because the scene's Awake looks
        // it up through FindParts and keeps what it finds.
        if (engine::GameObject* menu = root->Find("TitleMenuDialog")) {
            menu->AddComponent<TitleMenuDialog>();
        }
        root->AddComponent<ZundTitleScene>();
    });
}

void ZundTitleScene::Awake() {
    FindParts();
    GameServices::Get<IAdController>().InitializeAds();
    if (_tapToStart) {
        engine::Handle<engine::Image> prompt = _tapToStart;
        // Makes the prompt blink: alpha goes from 1 to 0 in 0.8 seconds and back in the next 0.8.
        // InCubic keeps it bright for longer, as halfway through, at 0.4 seconds, alpha is still 1
        // - 0.125 = 0.875.
        engine::TweenManager::Default()
            .Float(*this, 1.0f, 0.0f, 0.8f,
                   [prompt](float v) {
                       if (prompt) {
                           // The colour is read again on each step, so the tween changes the alpha
                           // and leaves the other channels alone.
                           engine::Color c = prompt->GetColor();
                           c.a = v;
                           prompt->SetColor(c);
                       }
                   })
            .SetEase(engine::Ease::InCubic)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// The paths are relative to the template's root and must match its object names. The three plain
// objects are looked up directly, so a missing one is not logged as the components are.
void ZundTitleScene::FindParts() {
    engine::GameObject* root = GetGameObject();
    _tapToStart = PartOf<engine::Image>(root, "BtnMainScene/TapToStart");
    _txtUserID = PartOf<engine::Text>(root, "UIBottoms/TxtUserID");
    _txtVersion = PartOf<engine::Text>(root, "UITops/TxtVersion");
    _btnMainScene = PartOf<BaseButton>(root, "BtnMainScene");
    _btnInheritance = PartOf<BaseButton>(root, "UIBottoms/BtnInheritance");
    _btnCacheClear = PartOf<BaseButton>(root, "UIBottoms/BtnCacheClear");
    _btnMenu = PartOf<BaseButton>(root, "UIBottoms/BtnMenu");
    _canvasAnimation = engine::Handle<engine::GameObject>(root->Find("CanvasAnimation"));
    _uiTops = engine::Handle<engine::GameObject>(root->Find("UITops"));
    _uiBottoms = engine::Handle<engine::GameObject>(root->Find("UIBottoms"));
    _canvasGroupWarning = PartOf<engine::CanvasGroup>(root, "Warning");
    _txtWarning = PartOf<engine::CanvasGroup>(root, "Warning/TxtWarning");
    _btnWarningSkip = PartOf<engine::Button>(root, "Warning/BtnWarningSkip");
    _titleMenuDialog = PartOf<TitleMenuDialog>(root, "TitleMenuDialog");
    _btnDebugSwitch = PartOf<BaseButton>(root, "BtnDebugSwitch");
}

void ZundTitleScene::Start() {
    ZundManager::Instance();
    INotifications& notifications = GameServices::Get<INotifications>();
    notifications.RegisterChannel();
    notifications.CancelAll();
    GameEvents::TitleSceneStarted().Raise();
    AudioManager::Instance()->StopResetBgm();
    // The buttons are bound, and two of them hidden, before wakeAppEffect, which can go straight
    // on to the start request when the warning's parts are missing.
    BindButtons();
    wakeAppEffect();
    GameServices::Get<IAnalyticsDispatch>().Send(AnalyticsEvents::Initialized, nlohmann::json::object());
}

void ZundTitleScene::SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// The main button and the debug switch are hidden here and come back in Reveal, so the game cannot
// be entered before the backend has answered.
void ZundTitleScene::BindButtons() {
    if (_btnMainScene) {
        _btnMainScene->OnClick([this] { OnTapMain(); }, kTapSpanMs);
        SetActive(_btnMainScene->GetGameObject(), false);
    }
    if (_btnInheritance) {
        _btnInheritance->OnClick([] { InheritanceDialogCreator::CreateDialog(nullptr); }, kTapSpanMs);
    }
    if (_btnCacheClear) {
        _btnCacheClear->OnClick([] { OpenPlainDialog(kDialogCacheClear); }, kTapSpanMs);
    }
    if (_btnDebugSwitch) {
        _btnDebugSwitch->OnClick([this] { OnDebugSwitchTap(); }, kTapSpanMs);
        SetActive(_btnDebugSwitch->GetGameObject(), false);
    }
    if (_btnMenu) {
        _btnMenu->OnClick(
            [this] {
                // The menu is tested at the time of the tap, not at binding, so the button does
                // nothing if the menu is missing or has gone since.
                if (_titleMenuDialog) {
                    _titleMenuDialog->SetStartAnimation();
                }
            },
            kTapSpanMs);
    }
}

// ---- The warning and the start request ----

void ZundTitleScene::wakeAppEffect() {
    // Both bars stay hidden until Reveal. Without the warning group or its text there is nothing
    // to wait for, and the request starts at once.
    SetActive(_uiTops.Get(), false);
    SetActive(_uiBottoms.Get(), false);
    if (!_canvasGroupWarning || !_txtWarning) {
        StartZundRequestAction();
        return;
    }
    _canvasGroupWarning->SetAlpha(1.0f);
    _canvasGroupWarning->SetBlocksRaycasts(true);
    if (_btnWarningSkip) {
        _btnWarningSkip->SetInteractable(false);
    }
    _txtWarning->SetAlpha(0.0f);
    // The timers start when the text has faded in. Counted from the start of the fade, a skip is
    // possible after 0.2 + 1.5 = 1.7 seconds and the warning ends by itself after 0.2 + 3 = 3.2.
    FadeGroup(*this, _txtWarning.Get(), 1.0f, 0.2f).OnComplete([this] {
        engine::TweenManager& tweens = engine::TweenManager::Default();
        _warningTimer = tweens.DelayedCall(
            *this, kWarningSeconds, [this] { StartZundRequestAction(); }, true);
        if (!CommonManager::IsAgreeTermsOfService() || !_btnWarningSkip) {
            return; // a first start cannot skip the warning
        }
        tweens.DelayedCall(
            *this, kSkipAfterSeconds,
            [this] {
                // This delayed call is not kept in a member and so is not killed with the timer;
                // the flag stops it from enabling the skip button after the request has started.
                if (_started || !_btnWarningSkip) {
                    return;
                }
                _btnWarningSkip->SetInteractable(true);
                // Old listeners are cleared first, so that one tap runs this handler once.
                _btnWarningSkip->OnClick().RemoveAllListeners();
                _btnWarningSkip->OnClick().AddListener(*this, [this] {
                    _btnWarningSkip->SetInteractable(false);
                    _warningTimer.Kill();
                    StartZundRequestAction();
                });
            },
            true);
    });
}

void ZundTitleScene::StartZundRequestAction() {
    // Once per scene: the timer and a late skip tap cannot both start it.
    if (_started) {
        return;
    }
    // Set before the fade-out, not when the request goes out, so that calls during those 0.3
    // seconds are turned away too. Nothing here sets it back; a new try needs a new scene
    // component.
    _started = true;
    _warningTimer.Kill();
    if (_btnWarningSkip) {
        _btnWarningSkip->SetInteractable(false);
    }
    auto request = [this] { ZundStartRequest([this] { OnConnectSuccess(); }); };
    if (!_txtWarning) {
        request();
        return;
    }
    // The request waits until the text is gone; without a text it is made directly above.
    FadeGroup(*this, _txtWarning.Get(), 0.0f, 0.3f).OnComplete(request);
}

// Three ways to start: a new user is added when IDs are issued and no key is held, points are
// loaded when there is a key, and otherwise just the game info is loaded. The first two end in
// ZundRequestCallback, the last in ZundNotIssueRequestCallback.
void ZundTitleScene::ZundStartRequest(std::function<void()> actionConnectSuccess) {
    ZundManager* client = ZundManager::Instance();
    if (client->zundUserIDIssue == ZundManager::ZundUserIDIssue::Yes) {
        auto callback = [this, actionConnectSuccess] { ZundRequestCallback(actionConnectSuccess); };
        if (client->GetUserKey().empty()) {
            client->AddClientUser(callback, true);
        } else {
            // Cleared before loading, because the callback reads this flag as the result; a true
            // left from an earlier load would pass for a success.
            client->_isPointLoad = false;
            client->LoadPoint(callback, true);
        }
        return;
    }
    client->LoadGameInfo([this, actionConnectSuccess] { ZundNotIssueRequestCallback(actionConnectSuccess); },
                         true);
}

// Follow-up for a user with an ID. The transfer checks and resends go out first, then the
// connecting state is ended and the title revealed, and last come the dialogs. An early return on
// failure skips all of it, so the main button stays hidden.
void ZundTitleScene::ZundRequestCallback(const std::function<void()>& actionConnectSuccess) {
    ZundManager* client = ZundManager::Instance();
    if (!client->_isPointLoad) {
        return; // the client has reported the failure; its dialog leads back to the title
    }
    GameServices::Get<ITransferCheck>().CheckInheritancedRequest(true, true, [] {
        if (ZundManager::Instance()->GetUserKey().empty()) {
            CommonManager::TitleBack(); // the data was moved away and this device wiped
        }
    });
    // A receive installed before the game ended but never confirmed: the old
    // device stays a live copy until the backend hears of the completion.
    ZundInheritance::ResendUnconfirmedCompletion([](bool completed) {
        if (completed) {
            OpenPlainDialog(kDialogInheritanceComplete);
        }
    });
    ZundPointRequestLog::UpdateRequestListCheck();
    client->ReRequestCheck2();
    // Read after the request and not in Start, as a new user has no key before AddClientUser has
    // answered.
    if (_txtUserID) {
        _txtUserID->SetText("ユーザーID:" + client->GetUserKey());
        SetActive(_txtUserID->GetGameObject(), true);
    }
    SetVersionText();
    client->ZundConnectingFinished();
    if (actionConnectSuccess) {
        actionConnectSuccess();
    }
    ShowDataMovedDialogs();
    HandleFailedRequestType();
    // The result is dropped on purpose: the call is made for the dialog it opens when an update is
    // due. OnTapMain asks again, and there the result decides.
    client->IsMustForceUpdate();
}

// The counterpart for play without an ID: it hides the ID text and leaves out the transfer checks,
// the resends and the data-moved dialogs, which belong to a user key.
void ZundTitleScene::ZundNotIssueRequestCallback(const std::function<void()>& actionConnectSuccess) {
    ZundManager* client = ZundManager::Instance();
    if (!client->_isPointLoad) {
        return;
    }
    if (_txtUserID) {
        SetActive(_txtUserID->GetGameObject(), false);
    }
    SetVersionText();
    client->ZundConnectingFinished();
    if (actionConnectSuccess) {
        actionConnectSuccess();
    }
    HandleFailedRequestType();
    client->IsMustForceUpdate();
}

void ZundTitleScene::SetVersionText() {
    if (!_txtVersion) {
        return;
    }
    ZundManager* client = ZundManager::Instance();
    // With version 1.2.0 this gives "ver.1.2.0", and in a debug build with a debug version of "7"
    // it gives "ver.1.2.0_7".
    std::string text = "ver." + client->VersionNo();
    if (CommonManager::IsDebugBuild()) {
        text += "_" + client->_debugVersion;
    }
    _txtVersion->SetText(text);
}

// Two marks from two stores, the player save file and the preferences, are checked independently,
// so both dialogs can be asked for in one call. Each mark is set back to 0 and saved, so that its
// dialog does not return on the next start.
void ZundTitleScene::ShowDataMovedDialogs() {
    SaveManager& save = SaveManager::Instance();
    if (save.GetInt(SaveKey::SaveFileName::player, ZundManager::INHERITANCE_COMPLETED_AND_DATA_RESET, 0) ==
        1) {
        OpenPlainDialog(kDialogDataReseted);
        save.SetInt(SaveKey::SaveFileName::player, ZundManager::INHERITANCE_COMPLETED_AND_DATA_RESET, 0)
            .Save();
    }
    engine::Preferences& prefs = engine::Preferences::Instance();
    const std::string completeKey = EnumToName(SaveKey::PlayerPrefs::zund_inheritance_complete);
    if (prefs.GetInt(completeKey, 0) == 1) {
        prefs.SetInt(completeKey, 0);
        prefs.Save();
        OpenPlainDialog(kDialogInheritanceComplete);
    }
}

void ZundTitleScene::HandleFailedRequestType() {
    const int failed = ZundManager::GetFailedRequestType();
    // Zero and below mean that there is nothing to report, and the stored value is left as it is.
    if (failed <= 0) {
        return;
    }
    if (failed == static_cast<int>(Zund::RequestType::UsePoints)) {
        OpenPlainDialog(kDialogFailedUsePoint);
    }
    // Runs for every positive type, also those without a dialog, so that an old failure is not
    // looked at again on the next title visit.
    ZundManager::SetFailedRequestType(static_cast<int>(Zund::RequestType::None));
}

void ZundTitleScene::OnConnectSuccess() {
    ZundManager::Instance()->LoadHouseAdGroupData(nullptr);
    GameServices::Get<IPlayerRecord>().ResumeHeartTimer();
    CommonManager::CheckLoginDateUpdate();
    if (_canvasGroupWarning) {
        // The warning stops catching taps at once but is switched off after its 0.2 second fade.
        // The reveal comes at 0.5 seconds, so the bars appear when the warning is already gone.
        _canvasGroupWarning->SetBlocksRaycasts(false);
        engine::Handle<engine::CanvasGroup> warning = _canvasGroupWarning;
        FadeGroup(*this, _canvasGroupWarning.Get(), 0.0f, 0.2f).OnComplete([warning] {
            if (warning) {
                warning->GetGameObject()->SetActive(false);
            }
        });
    }
    AudioManager::Instance()->PlayBgm(kBgm, true);
    SetActive(_canvasAnimation.Get(), true);
    engine::TweenManager::Default().DelayedCall(*this, kRevealDelay, [this] { Reveal(); });
}

// Undoes the hiding done in wakeAppEffect and BindButtons; from here on the player can tap into
// the game.
void ZundTitleScene::Reveal() {
    SetActive(_uiTops.Get(), true);
    SetActive(_uiBottoms.Get(), true);
    if (_btnMainScene) {
        SetActive(_btnMainScene->GetGameObject(), true);
    }
    RevealDebugTools();
}

void ZundTitleScene::RevealDebugTools() {
    const TitleDebugSwitch::View view = TitleDebugSwitch::Decide(TitleDebugSwitch::Current());
    // Kept for OnDebugSwitchTap, so that a tap acts on the same mode that decided how the button
    // is shown.
    _debugSwitchMode = view.mode;
    if (_btnDebugSwitch) {
        SetActive(_btnDebugSwitch->GetGameObject(), view.shown);
    }
    if (_txtVersion && view.red) {
        _txtVersion->SetColor(engine::Color{1, 0, 0, 1});
    }
    // The name is the one an instantiated template bears, with "(Clone)" added; the search
    // prevents a second panel under the same root.
    if (CommonManager::IsDebugBuild() && !GetGameObject()->Find("DebugButtons(Clone)")) {
        engine::Templates::Instantiate(DebugButtons::kTemplate, GetGameObject());
    }
}

void ZundTitleScene::OnDebugSwitchTap() {
    // Copied so that the dialog confirms the mode that was tapped, even if the member changes
    // while the dialog is open.
    const TitleDebugSwitch::Mode mode = _debugSwitchMode;
    if (mode == TitleDebugSwitch::Mode::Unlock) {
        AudioManager::Instance()->PlaySE(TitleDebugSwitch::kTapSound, false);
    }
    // The switch object decides whether this tap is enough to open the dialog. The sound above is
    // played before that, so in Unlock mode taps that open nothing are heard as well.
    if (!_debugSwitch.Tap(mode)) {
        return;
    }
    CommonManager::DialogRequest request;
    request.dialogNo = static_cast<int>(Dialog::Name::DebugModeSwitch);
    request.center = [mode](const CommonManager::Closer& close) {
        close(
            [mode] {
                // Confirm comes before the reload, so the new title scene reads the switch after
                // the change and runs its start request afresh.
                TitleDebugSwitch::Confirm(mode);
                engine::SceneManager::LoadSceneAsync(SceneName);
            },
            false);
    };
    CommonManager::OpenDialog(request);
}

// ---- The tap into the game ----

void ZundTitleScene::OnTapMain() {
    // The terms come before the update check: without consent the tap leads to the terms dialogs,
    // and AgreeAndEnter then makes the update check itself.
    if (!CommonManager::IsAgreeTermsOfService()) {
        CreateTermOfServiceDialog();
        return;
    }
    if (ZundManager::Instance()->IsMustForceUpdate()) {
        return; // the forced-update dialog has opened again
    }
    TransitionLoading();
}

void ZundTitleScene::TransitionLoading() {
    // The button is disabled and hidden before the load is requested, so a second tap cannot
    // request it again while this scene is still up.
    if (_btnMainScene) {
        if (auto* button = _btnMainScene->GetGameObject()->GetComponent<engine::Button>()) {
            button->SetInteractable(false);
        }
        SetActive(_btnMainScene->GetGameObject(), false);
    }
    DateTimeServer::SetTodays();
    engine::SceneManager::LoadSceneAsync(Loading::SceneName);
    GameServices::Get<IAdController>().ApplyBanner();
}

// First of two dialogs. Left just closes it, leaving the title as it was, so the next tap asks
// again; right closes it and goes on to the full text.
void ZundTitleScene::CreateTermOfServiceDialog() {
    CommonManager::DialogRequest before;
    before.dialogNo = kDialogTermsBefore;
    before.left = [](const CommonManager::Closer& close) { close(nullptr, false); };
    before.right = [this](const CommonManager::Closer& close) { close([this] { OpenTermsDialog(); }, true); };
    CommonManager::OpenDialog(before);
}

void ZundTitleScene::OpenTermsDialog() {
    const nlohmann::json* game = ZundManager::Instance()->GetGame();
    if (!game) {
        return; // the backend error dialog (state 0) has opened
    }
    const std::string text = game->value(ZundManager::GameInfoKeyTermsOfService, std::string());
    CommonManager::DialogRequest terms;
    terms.dialogNo = kDialogTerms;
    terms.left = [](const CommonManager::Closer& close) { close(nullptr, false); };
    terms.right = [this](const CommonManager::Closer& close) {
        // Consent is stored before the dialog closes. If a forced update then stops the entry, the
        // next tap no longer asks for the terms.
        CommonManager::AgreeTermsOfService(true);
        close([this] { AgreeAndEnter(); }, false);
    };
    terms.customize = [text](DialogManager& dialog) {
        DialogSmallInnerScrollView* view = LegalTextView::Add(dialog, text);
        if (engine::RectTransform* rect = view ? engine::RectTransform::Of(view->GetGameObject()) : nullptr) {
            // The height is set to a fixed value here, whereas the title menu adds 100 to the
            // height the view already has.
            rect->SetSizeDelta({rect->SizeDelta().x, kTermsHeight});
        }
    };
    CommonManager::OpenDialog(terms);
}

void ZundTitleScene::AgreeAndEnter() {
    // The consent leads in by the same road as a later tap: a due forced
    // update stops it, and the banner is put back.
    if (ZundManager::Instance()->IsMustForceUpdate()) {
        return;
    }
    // Comes after the update check, so that a stopped entry leaves the menu usable.
    if (_btnMenu) {
        if (auto* button = _btnMenu->GetGameObject()->GetComponent<engine::Button>()) {
            button->SetInteractable(false);
        }
    }
    TransitionLoading();
}

} // namespace game
