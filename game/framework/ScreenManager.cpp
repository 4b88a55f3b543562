/*
 * Switches which child of the Screens container is visible. Change creates the target if it is
 * absent, publishes it as the current screen and hands over to ChageScreenTransition, which ends
 * in ChangeScreen for a fade or an instant switch and in Slide for the two slides. Change and
 * FinishSwitch bracket a switch: the transition flag goes up in the first, and the second drops it
 * together with the input block. Lookups come in two kinds: FindScreenObject walks the container's
 * live children, while slides use the _screenDic map, filled at start and by CreateScreen.
 */
#include "game/framework/ScreenManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Log.h"
#include "game/framework/BlockScreen.h"
#include "game/framework/CommonManager.h"
#include "game/framework/ScreenFade.h"
#include "game/framework/Screens.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/framework/seams/IHeader.h"
#include "game/framework/seams/IScreenFactory.h"
#include "game/framework/seams/IStory.h"
#include "game/framework/seams/Questions.h"

namespace game {

namespace {

engine::GameObject* CreateFromTemplate(ScreenState screen, engine::GameObject* container) {
    return engine::Templates::Instantiate(ScreenManager::ScreenTemplateDirectory + EnumToName(screen),
                                          container);
}

} // namespace

// ---- lifetime ----

ScreenManager* ScreenManager::Instance() {
    // Read before the base Instance(), which creates the object on first use and would make the
    // answer true.
    const bool created = !Exists();
    ScreenManager* manager = engine::Singleton<ScreenManager>::Instance();
    // Without a root canvas NeedsInitialize stays true, so a call made too early simply leads to
    // another search on the next call.
    if (created || manager->NeedsInitialize()) {
        manager->Initialized();
    }
    return manager;
}

bool ScreenManager::IsExist() {
    return Exists();
}

void ScreenManager::Awake() {
    engine::Handle<ScreenManager> self(this);
    // The listener only raises a flag; the cleanup waits for the next Instance() call. The handle
    // covers a manager that is gone by the time a scene loads.
    _sceneLoadedListener = engine::SceneManager::SceneLoaded().Add(*this, [self](const std::string&) {
        if (self) {
            self->_sceneReloaded = true;
        }
    });
}

void ScreenManager::OnDestroy() {
    engine::SceneManager::SceneLoaded().Remove(_sceneLoadedListener);
}

bool ScreenManager::NeedsInitialize() const {
    return !_rootCanvas || _sceneReloaded;
}

// With no canvas held, everything is looked up afresh; with a kept canvas after a reload, only the
// duplicates are removed.
void ScreenManager::Initialized() {
    if (!_rootCanvas) {
        InitScreenObject();
    } else if (_sceneReloaded) {
        // The reloaded scene brought its own root canvas; the kept one stays.
        for (engine::GameObject* other : engine::GameObject::FindGameObjectsWithTag(RootCanvasTag, true)) {
            // The kept canvas carries the same tag, so it has to be excluded by pointer.
            if (other != _rootCanvas.Get() && !other->IsDestroying()) {
                engine::Destroy(other);
            }
        }
    }
    _sceneReloaded = false;
    if (engine::GameObject* root = _rootCanvas.Get()) {
        root->SetActive(true);
    }
}

// Nothing else is looked up until a root canvas is found. The fade and the container are searched
// for only when their handles are empty, so ones that survived are kept.
void ScreenManager::InitScreenObject() {
    engine::GameObject* root = engine::GameObject::FindWithTag(RootCanvasTag, true);
    if (!root) {
        return;
    }
    _rootCanvas = root;
    engine::SceneManager::DontDestroyOnLoad(root);
    if (!_screenFade) {
        if (engine::GameObject* fade = engine::GameObject::FindWithTag(ScreenFadeTag, true)) {
            _screenFade = fade->GetComponent<ScreenFade>();
        }
    }
    if (!_screens) {
        if (engine::GameObject* container = engine::GameObject::FindWithTag(ScreensTag, true)) {
            _screens = container->GetComponent<Screens>();
        }
    }
    if (!_screens) {
        engine::Log::Warning("ScreenManager: no object tagged Screens");
        return;
    }
    const bool debug = CommonManager::IsDebugBuild();
    for (engine::GameObject* child : _screens->GetGameObject()->Children()) {
        ScreenBase* screen = child->GetComponent<ScreenBase>();
        if (!screen) {
            continue;
        }
        // Other builds leave this to PrepareShow, at the screen's first show.
        if (debug && !screen->IsInitialize()) {
            screen->Initialize();
        }
        _screenDic[screen->State()] = child;
    }
}

// ---- lookup ----

engine::GameObject* ScreenManager::FindScreenObject(ScreenState screen) const {
    if (!_screens) {
        return nullptr;
    }
    for (engine::GameObject* child : _screens->GetGameObject()->Children()) {
        // A child already marked for destruction can still be listed; skipping it lets a
        // replacement with the same state be found.
        if (child->IsDestroying()) {
            continue;
        }
        if (const ScreenBase* base = child->GetComponent<ScreenBase>(); base && base->State() == screen) {
            return child;
        }
    }
    return nullptr;
}

// Reads the map, not the tree. An entry whose object has gone holds an empty handle and counts as
// not registered.
ScreenBase* ScreenManager::RegisteredScreen(ScreenState screen) const {
    auto it = _screenDic.find(screen);
    if (it != _screenDic.end() && it->second) {
        return it->second->GetComponent<ScreenBase>();
    }
    return nullptr;
}

bool ScreenManager::IsRegistered(ScreenState screen) const {
    return RegisteredScreen(screen) != nullptr;
}

void ScreenManager::DestroyScreen(ScreenState screen) {
    if (engine::GameObject* object = Get<engine::GameObject>(screen)) {
        engine::Destroy(object);
        _screenDic.erase(screen);
    }
}

// A registered factory takes precedence over the template. The result is null on failure,
// otherwise an initialised, named and registered screen; whether it should be visible is left to
// the caller.
ScreenBase* ScreenManager::CreateScreen(ScreenState screen) {
    if (!_screens || screen == ScreenState::None) {
        engine::Log::Error("ScreenManager: cannot create screen " + EnumToName(screen));
        return nullptr;
    }
    engine::GameObject* container = _screens->GetGameObject();
    IScreenFactory* factory = GameServices::Find<IScreenFactory>();
    engine::GameObject* object =
        factory ? factory->CreateScreen(screen, container) : CreateFromTemplate(screen, container);
    ScreenBase* base = object ? object->GetComponent<ScreenBase>() : nullptr;
    if (!base) {
        engine::Log::Error("ScreenManager: screen template " + EnumToName(screen) +
                           " is missing or has no screen");
        if (object) {
            // An object without a ScreenBase must not stay behind as a child of the container.
            engine::Destroy(object);
        }
        return nullptr;
    }
    base->Initialize();
    object->SetName(EnumToName(screen));
    // Registered so that a slide to or from it finds it like any other.
    _screenDic[screen] = object;
    return base;
}

engine::GameObject* ScreenManager::GetOrCreate(ScreenState screen) {
    if (engine::GameObject* object = Get<engine::GameObject>(screen)) {
        return object;
    }
    ScreenBase* base = CreateScreen(screen);
    if (!base) {
        return nullptr;
    }
    // A new screen is switched off unless it is the current one: with Home current, asking for
    // Shop gives an inactive Shop. An object that already existed is returned above with its
    // active state untouched.
    if (screen != CurrentScreen()) {
        base->GetGameObject()->SetActive(false);
    }
    return base->GetGameObject();
}

// ---- changes ----

void ScreenManager::FirstScreen(ScreenState screen) {
    // A current screen set earlier wins over the argument. If Talk is current, FirstScreen(Home)
    // reopens Talk, and Change then records Talk as the previous screen too.
    Change(CurrentScreen() == ScreenState::None ? screen : CurrentScreen(), Transition::None, 0.1f, false);
}

void ScreenManager::PrevScreen(Transition transition) {
    if (_prevScreen == ScreenState::None) {
        engine::Log::Warning("ScreenManager: no previous screen");
        return;
    }
    // Change stores the screen being left as the new previous one, so repeated calls alternate:
    // from Home to Talk, the first call returns to Home and the second to Talk.
    Change(_prevScreen, transition, 0.2f, false);
}

void ScreenManager::Change(ScreenState screen, Transition transition, float duration, bool isLoading) {
    if (screen == ScreenState::None) {
        engine::Log::Error("ScreenManager: Change needs a screen");
        return;
    }
    _isTransition = true;
    if (!Get<engine::GameObject>(screen)) {
        CreateScreen(screen);
    }
    _isLoading = isLoading;
    // Must be read before the next line overwrites the value. Observers notified there can already
    // read the old screen through Prev(), and the forced notification also covers reopening the
    // same screen.
    _prevScreen = CurrentScreen();
    _currentScreen.SetValueAndForceNotify(screen);
    engine::Log::Info(EnumToName(_prevScreen) + "から" + EnumToName(screen) + "へ");
    ChageScreenTransition(transition, duration);
}

void ScreenManager::FinishSwitch() {
    BlockScreen::Remove();
    _isTransition = false;
}

void ScreenManager::ChageScreenTransition(Transition transition, float duration) {
    // The block goes up before any route is chosen, so every route has to end by removing it,
    // either at once or when its animation completes.
    BlockScreen::Show();
    const ScreenState current = CurrentScreen();
    switch (transition) {
    case Transition::Fade:
        if (ScreenFade* fade = _screenFade.Get()) {
            engine::Handle<ScreenManager> self(this);
            fade->PlayFade(
                [self] {
                    // The fade can outlast the manager. The block was put up through a static
                    // call, so it is taken down even then, or input would stay blocked.
                    if (!self) {
                        BlockScreen::Remove();
                        return;
                    }
                    // Asks for the current screen again instead of using the one captured at the
                    // start, so a screen set while the fade was covering is the one shown.
                    GameServices::Get<IHeader>().UpdateUI(self->CurrentScreen());
                    self->ChangeScreen(self->CurrentScreen());
                    self->FinishSwitch();
                },
                duration, ScreenFadeHold, nullptr);
            return;
        }
        engine::Log::Warning("ScreenManager: no ScreenFade; changing at once");
        [[fallthrough]];
    case Transition::None:
        GameServices::Get<IHeader>().UpdateUI(current);
        ChangeScreen(current);
        FinishSwitch();
        return;
    case Transition::SlideLeft:
        Slide(true, duration);
        return;
    case Transition::SlideRight:
        Slide(false, duration);
        return;
    }
}

// Moves the old and new screens together. Forward sends the old one out to the left while the new
// one enters from the right; backward mirrors this.
void ScreenManager::Slide(bool forward, float duration) {
    const ScreenState prev = _prevScreen;
    const ScreenState current = CurrentScreen();
    GameServices::Get<IHeader>().FadeUI(prev, current);
    ScreenBase* next = RegisteredScreen(current);
    if (!next) {
        engine::Log::Error("ScreenManager: no screen " + EnumToName(current) + " to slide to");
        // No animation will run, so the switch is closed here; otherwise the block and the
        // transition flag would remain.
        FinishSwitch();
        return;
    }
    // Reopening the same screen must not slide one object both out and in. With no registered
    // previous screen, only the new one moves.
    if (ScreenBase* out = prev == current ? nullptr : RegisteredScreen(prev)) {
        engine::Handle<ScreenBase> p(out);
        auto preHide = [p] {
            if (p) {
                p->PreHide();
            }
        };
        if (forward) {
            // Stays active underneath so that swipe-back can reveal it.
            out->ChangeSortingOrder(0);
            out->SlideOutLeft(duration, nullptr, preHide);
        } else {
            out->SlideOutRight(
                duration,
                [p] {
                    if (p) {
                        p->Hide();
                    }
                },
                preHide);
        }
    }
    // Comes before Show because it asks whether the screen was shown earlier; ChangeScreen keeps
    // the same order.
    PrepareShow(*next);
    next->Show();
    engine::Handle<ScreenManager> self(this);
    auto done = [self] {
        if (self) {
            self->FinishSwitch();
        } else {
            BlockScreen::Remove();
        }
    };
    if (forward) {
        next->SlideFromRight(duration, done, nullptr);
    } else {
        next->SlideFromLeft(duration, done, nullptr);
    }
}

void ScreenManager::PrepareShow(ScreenBase& screen) {
    if (!screen.IsInitialize()) {
        screen.Initialize();
        return;
    }
    // Never on a screen's first show, even when it was initialised early
    // (debug builds, screens made on demand).
    if (!screen.HasShown()) {
        return;
    }
    IAdController& ads = GameServices::Get<IAdController>();
    // The gate is tested first, so the random draw is made only when an ad is allowed at all.
    if (CanDisplayTransitionAd() && ads.IsHitRandomlyShowInterAd()) {
        ads.ShowTransitionRectangle();
    }
}

void ScreenManager::ChangeScreen(ScreenState screen) {
    // When the dialog takes over, the visible screens stay as they are; the callers still run
    // FinishSwitch, so the input block comes off.
    if (CommonManager::ShowDateChangeDialog()) {
        return;
    }
    if (!_screens) {
        return;
    }
    ScreenBase* shown = nullptr;
    for (engine::GameObject* child : _screens->GetGameObject()->Children()) {
        ScreenBase* base = child->GetComponent<ScreenBase>();
        if (!base || child->IsDestroying()) {
            continue;
        }
        // Only the first live child with the wanted state is shown; a second one with the same
        // state is hidden like the rest.
        if (base->State() == screen && !shown) {
            PrepareShow(*base);
            base->Show();
            // An earlier slide may have left the screen off to one side.
            base->SetLocalX(0.0f);
            shown = base;
        } else {
            base->Hide();
        }
    }
    if (shown) {
        // Called after the loop, when all the other screens have been hidden.
        shown->ShowCallback();
    }
}

// ---- ad gates ----

bool ScreenManager::CanDisplayTransitionAd() const {
    // During a switch this is already the destination, since Change sets it first: going from Home
    // to Shop is refused here, going from Shop to Home is not.
    const ScreenState current = CurrentScreen();
    if (current == ScreenState::TalkDetail || current == ScreenState::Shop) {
        engine::Log::Info("トーク詳細orショップ");
        return false;
    }
    if (Questions::TransitionAdHeld().Any()) {
        engine::Log::Info("Twitter誘導ダイアログ表示");
        return false;
    }
    return true;
}

bool ScreenManager::CanDisplayWaitAd() const {
    return !GameServices::Get<IStory>().IsOpen() && CurrentScreen() != ScreenState::Shop;
}

} // namespace game
