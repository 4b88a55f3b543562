#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/framework/ScreenBase.h"
#include "game/framework/ScreenState.h"
#include "game/framework/Transition.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class ScreenFade;
class Screens;

// The screen navigator: decides which main screen is visible, switches by
// ScreenState with a fade, an instant change or a slide, blocks input while
// a switch runs, and remembers the previous screen. One persistent object
// "ScreenManager", reached through Instance().
//
//   ScreenManager::Instance()->Change(ScreenState::Talk, Transition::Fade, 0.1f, false);
class ScreenManager : public engine::Singleton<ScreenManager> {
public:
    static constexpr const char* RootCanvasTag = "RootCanvas";
    static constexpr const char* ScreenFadeTag = "ScreenFade";
    static constexpr const char* ScreensTag = "Screens";
    static constexpr const char* ScreenTemplateDirectory = "Prefabs/Screen/";
    static constexpr float ScreenFadeHold = 0.1f;

    // Calls into parts that come later (header, ads, player record, story,
    // help, debug gate). Unset hooks do nothing or answer the neutral value.
    // Creates the navigator on first use; finds the scene's root canvas,
    // fade and container again when they are gone or a scene was reloaded.
    static ScreenManager* Instance();
    static bool IsExist();

    void Change(ScreenState screen, Transition transition, float duration, bool isLoading);
    void FirstScreen(ScreenState screen);
    void PrevScreen(Transition transition);

    ScreenState CurrentScreen() const { return _currentScreen.Value(); }
    // Sets the observed value only.
    void SetCurrentScreen(ScreenState screen) { _currentScreen.SetValueAndForceNotify(screen); }
    const engine::ReactiveProperty<ScreenState>& CurrentScreenProperty() const { return _currentScreen; }
    ScreenState Prev() const { return _prevScreen; }
    ScreenBase* CurrentScreenBase() const { return Get<ScreenBase>(CurrentScreen()); }

    // The container's child whose screen state is screen: the object itself
    // for GameObject, else its component T; null when there is none.
    template <class T> T* Get(ScreenState screen) const {
        engine::GameObject* object = FindScreenObject(screen);
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return object;
        } else {
            return object ? object->GetComponent<T>() : nullptr;
        }
    }
    // Screens the navigator knows for slides (found at start or made since).
    bool IsRegistered(ScreenState screen) const;
    // The screen's object, made from its template (hidden until shown) when
    // there is none yet: an overlay may need to live under a screen that
    // was never opened. Null when it cannot be made.
    engine::GameObject* GetOrCreate(ScreenState screen);

    bool IsStoryScreen() const { return _isStoryScreen; }
    void SetIsStoryScreen(bool value) { _isStoryScreen = value; }
    bool IsTransition() const { return _isTransition; }
    bool IsLoading() const { return _isLoading; }

    bool CanDisplayTransitionAd() const;
    bool CanDisplayWaitAd() const;

    engine::GameObject* RootCanvas() const { return _rootCanvas.Get(); }
    ScreenFade* GetScreenFade() const { return _screenFade.Get(); }
    Screens* GetScreens() const { return _screens.Get(); }
    void DestroyScreen(ScreenState screen);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Initialized();
    void InitScreenObject();
    void ChageScreenTransition(Transition transition, float duration);
    void ChangeScreen(ScreenState screen);
    ScreenBase* CreateScreen(ScreenState screen);
    void Slide(bool forward, float duration);
    // Initialises a screen on its first show, else offers the transition ad.
    void PrepareShow(ScreenBase& screen);
    void FinishSwitch();
    engine::GameObject* FindScreenObject(ScreenState screen) const;
    ScreenBase* RegisteredScreen(ScreenState screen) const;
    bool NeedsInitialize() const;

    engine::Handle<engine::GameObject> _rootCanvas;
    engine::Handle<ScreenFade> _screenFade;
    engine::Handle<Screens> _screens;
    std::map<ScreenState, engine::Handle<engine::GameObject>> _screenDic;
    engine::ReactiveProperty<ScreenState> _currentScreen{ScreenState::None};
    ScreenState _prevScreen = ScreenState::None;
    bool _isTransition = false;
    bool _isStoryScreen = false;
    bool _isLoading = false;
    bool _sceneReloaded = false;
    std::uint64_t _sceneLoadedListener = 0;
};

} // namespace game
