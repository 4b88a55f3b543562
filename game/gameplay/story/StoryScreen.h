#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/story/CharacterGraphic.h"
#include "game/gameplay/story/StoryJson.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class SpriteRenderer;
class Text;
class Toggle;
} // namespace engine

namespace game {

class Glyph;
class StoryMultiEffect;

// The visual-novel player of a character's date story (chapter 0) or after
// story (chapter 1): made from its template under the calling screen, it
// plays the chapter cell by cell (background, picture, name, typed line,
// music, voices, effects), advances by tap or by itself, can be skipped, and
// removes itself at the end, calling back its caller once.
//
//   StoryScreen* story = StoryScreen::CreateStoryScreen(screenObject);
//   story->Init(character, 0, viewedBefore, [] { /* first-view bookkeeping */ });
class StoryScreen : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplatePath = "Prefabs/Story/StoryScreen";
    static constexpr const char* Tag = "StoryScreen";
    static constexpr float kWindowShiftWithoutAds = 176.0f;
    static constexpr float kTypeSecondsPerCharacter = 0.05f;
    static constexpr float kFirstDateCellWait = 3.0f;
    // A cell without "effect_duration" (or "bgm_fadeout_duration") uses this,
    // for auto waits, fades and cross-fades alike.
    static constexpr float kDefaultEffectDuration = 0.5f;
    static constexpr int kCharacterWithContinuation = 8;

    // StoryScreen.AnimationType: the cell's full-screen fade ("effect_id").
    enum class AnimationType {
        None = 0,
        Black_FadeIn = 1,
        Black_FadeOut = 2,
        White_FadeIn = 3,
        White_FadeOut = 4
    };

    static bool IsExist();
    // The player made from its template under parent (null: a root object).
    static StoryScreen* CreateStoryScreen(engine::GameObject* parent = nullptr);

    void Init(int character, int chapterId, bool isReplay, std::function<void()> onStoryFinished);

    void OnClickProgressButton();
    void SetScenario(const StoryJson::Json& cell);
    void OnScenarioReadComplete();
    void SetStoryClose();
    void SetChara8Skip();
    void CheckBgm(int bgmId);
    void SetDebugControl();
    // The skip button: confirmation dialog 70, whose centre button skips.
    void OpenSkipConfirm();
    // What the confirmation's centre button does (a player already closing
    // or gone does nothing).
    void OnSkipConfirmed();

    // Stage (background, filter, overlays, fade wall, extra effects).
    void SetBackGroundSprite(const std::string& path);
    void AddFilter(const std::string& name);
    void SetFadeEffect();
    void SetMultiEffext();

    // State for callers and tests.
    bool IsEffecting() const { return _isBgFading || _isWallFading; }
    bool IsClosing() const { return _isClosing; }
    bool IsOpened() const { return _isOpened; }
    bool IsLineShown() const;
    int StoryProgress() const { return _iStoryProgress; }
    int Chapter() const { return _iChapter; }
    int CharacterRoute() const { return _characterRoute; }
    const std::string& StoryCharacter() const { return _strStoryCharacter; }
    int CellCount() const;
    const std::string& NowBgName() const { return _strNowBgName; }
    int BgmId() const { return _iBgmId; }
    // Every effect flag the auto-advance waits on.
    bool IsBusy() const;
    CharacterGraphic* Picture() const { return _characterGraphic.Get(); }
    StoryMultiEffect* MultiEffect() const { return _multiEffect.Get(); }
    engine::SpriteRenderer* Background() const { return _spriteBg.Get(); }
    engine::SpriteRenderer* EffectWall() const { return _spriteRendererEffectWall.Get(); }
    engine::Image* Filter() const { return _imgFilter.Get(); }
    engine::Text* MessageText() const { return _txtMessage.Get(); }
    engine::Text* NameText() const { return _txtName.Get(); }
    std::vector<engine::GameObject*> Overlays() const;

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine Opening();
    engine::Coroutine SetWindowTextAnimation();
    engine::Coroutine SetAutoProgress(float duration);
    void StopCellTasks();
    void ReadCell(const StoryJson::Json& cell);
    void SetOverlays(const StoryJson::Json& bgIds);
    std::string BackgroundFileName(int id) const;
    void SetBackgroundTint(engine::Color tint);
    void SetPicture();
    void StartContinuation(bool skipped);
    void RestartAtFavorite();
    void FinishBgFade();
    const StoryJson::Json& Chapter(const std::string& character, int chapter) const;
    engine::Tween Track(engine::Tween tween);
    void CompleteOwnTweens();
    void ShowDebugLabels();
    void SetNavigatorStoryFlag(bool value);
    void ShiftWindowWithoutAds();

    // Template.
    engine::Handle<engine::Image> _imgHideWall;
    engine::Handle<engine::Image> _imgBackColor;
    engine::Handle<engine::CanvasGroup> _canvasGroupStoryContent;
    engine::Handle<engine::CanvasGroup> _casvasGroupWindows;
    engine::Handle<engine::GameObject> _trBackGroundImage;
    engine::Handle<engine::SpriteRenderer> _spriteBg;
    engine::Handle<engine::Image> _imgFilter;
    engine::Handle<engine::GameObject> _imgEffectWall;
    engine::Handle<engine::SpriteRenderer> _spriteRendererEffectWall;
    engine::Handle<engine::Text> _txtName;
    engine::Handle<engine::Text> _txtMessage;
    engine::Handle<Glyph> _glyph;
    engine::Handle<engine::Button> _btnSkip;
    engine::Handle<engine::Button> _btnStoryProgress;
    engine::Handle<CharacterGraphic> _characterGraphic;
    engine::Handle<StoryMultiEffect> _multiEffect;
    CharacterGraphic::RendererType _rendererType = CharacterGraphic::RendererType::SpriteRenderer;
    engine::Handle<engine::GameObject> _debugPanel;
    engine::Handle<engine::Toggle> _toggleDebugIsLoop;
    engine::Handle<engine::Text> _txtDebugCharacterName;
    engine::Handle<engine::Button> _btnDebugCharacterLeft;
    engine::Handle<engine::Button> _btnDebugCharacterRight;
    engine::Handle<engine::Text> _txtDebugChapter;
    engine::Handle<engine::Button> _btnDebugChapterLeft;
    engine::Handle<engine::Button> _btnDebugChapterRight;
    engine::Handle<engine::Button> _btnDebugScenarioReload;

    // Runtime.
    StoryJson::Json _nodeStory;
    StoryJson::Json _nodeNames;
    StoryJson::Json _nodeBgs;
    StoryJson::Json _nodeVoices;
    StoryJson::Json _nodeBGMs;
    StoryJson::Json _nodeSEs;
    int _characterRoute = 1;
    std::string _strStoryCharacter = "chara01";
    int _iChapter = 0;
    int _iStoryProgress = 0;
    bool _isReplay = false;
    std::function<void()> _onStoryFinished;
    std::size_t _iWindowTextPos = 0;
    std::size_t _messageLength = 0;
    std::string _strMessage;
    std::string _strNowBgName;
    int _iBgmId = -1;
    bool _isBgFading = false;
    bool _isWallFading = false;
    bool _isWindowShifted = false;
    bool _isOpened = false;
    // From the start of the close: taps, auto-advance and skip do nothing.
    bool _isClosing = false;
    // Character 8's continuation into the favourite's after story has begun.
    bool _isContinuing = false;
    engine::Color _bgTint = engine::Color::White();
    bool _bgMissing = false;
    engine::Handle<engine::GameObject> _bgFade;
    std::string _bgFadeName;
    std::vector<engine::Handle<engine::GameObject>> _overlays;
    engine::Tween _bgFadeTween;
    engine::Tween tweenAnimation; // the fade wall
    std::vector<engine::Tween> _tweens;
    engine::CoroutineId _typewriterTask = 0;
    engine::CoroutineId _autoTask = 0;

    // The current cell.
    bool _isAutoNext = false;
    float _fScale = 1.0f;
    int _iNameId = 0;
    bool _isBgmOff = false;
    bool _isBgmFadeout = false;
    float _fBgmFadeoutDuration = kDefaultEffectDuration;
    int _iEffectId = 0;
    float _fEffectDuration = kDefaultEffectDuration;
    bool _isBoxVisible = false;
    StoryJson::Json _nodeNowVoices;
    StoryJson::Json _nodeNowSe;
    StoryJson::Json _nodeNowBgId;
    StoryJson::Json _nodeChoice;
    StoryJson::Json _nodeCharacter;
    StoryJson::Json _nodeEvent;
    StoryJson::Json _nodeMultiEffect;

    int _debugCharacter = 1;
    bool _debugIsLoop = false;
};

} // namespace game
