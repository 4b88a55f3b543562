/*
 * Plays a story chapter as a sequence of JSON cells. Awake starts Opening, which waits for the
 * loaded data, covers the screen and hands the first cell to SetScenario. SetScenario reads a cell
 * into member fields that the stage, sound, text and effect methods then use. Taps and the
 * auto-advance both go through OnClickProgressButton, which completes the line, sets the next cell
 * or ends the chapter. The end leads to a continuation, a debug loop or SetStoryClose. Busy flags
 * lowered by tween callbacks hold back the auto-advance, while _isClosing and _isContinuing block
 * further steps.
 */
#include "game/gameplay/story/StoryScreen.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/YieldInstruction.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/SpriteTweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITweens.h"
#include "engine/util/Log.h"
#include "game/framework/AudioManager.h"
#include "game/framework/Constant.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogManager.h"
#include "game/framework/NuvaNuvaKunManager.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/Utf8Text.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/framework/seams/IDebugGate.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/story/Glyph.h"
#include "game/gameplay/story/StoryCharacterEntry.h"
#include "game/gameplay/story/StoryMultiEffect.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace game {
namespace {

constexpr int kStillIdBase = 100;
constexpr float kBgScale = 130.0f / CharacterGraphic::kUnitsPerScale;
// The fading background lies below the overlays, 3 against 5, so a cell's overlays stay in front
// during a cross-fade.
constexpr int kBgFadeOrder = 3;
constexpr int kOverlayOrder = 5;
constexpr int kMultiEffectShake = 1;
constexpr int kMultiEffectEyes = 3;
constexpr int kMultiEffectVeil = 5;
const engine::Color kStillTint{0.5f, 0.5f, 0.5f, 1.0f};

// Pads to two digits, 3 to "03" and 12 to "12", as the character keys such as "chara03" need.
std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // searched text cannot loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

engine::SpriteRenderer* MakeSpriteLayer(const std::string& name, engine::GameObject* parent, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->GetTransform().SetLocalScale({kBgScale, kBgScale});
    auto* layer = object->AddComponent<engine::SpriteRenderer>();
    layer->SetSortingLayerName("UI");
    layer->SetSortingOrder(order);
    return layer;
}

} // namespace

bool StoryScreen::IsExist() {
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag(Tag)) {
        // An object already marked for destruction can still be found by its tag. Skipping it
        // means a story that has just ended no longer counts as open.
        if (!o->IsDestroying()) {
            return true;
        }
    }
    return false;
}

// Returns null if the template cannot be made or has no StoryScreen on it. The caller should call
// Init right away, since the opening reads the character and chapter when it sets the first cell.
StoryScreen* StoryScreen::CreateStoryScreen(engine::GameObject* parent) {
    engine::GameObject* object = engine::Templates::Instantiate(TemplatePath, parent);
    if (!object) {
        return nullptr;
    }
    object->SetTag(Tag);
    return object->GetComponent<StoryScreen>();
}

void StoryScreen::BindFields(engine::FieldBinder& b) {
    b.Bind("_imgHideWall", _imgHideWall);
    b.Bind("_imgBackColor", _imgBackColor);
    b.Bind("_canvasGroupStoryContent", _canvasGroupStoryContent);
    b.Bind("_casvasGroupWindows", _casvasGroupWindows);
    b.Bind("_trBackGroundImage", _trBackGroundImage);
    b.Bind("_spriteBg", _spriteBg);
    b.Bind("_imgFilter", _imgFilter);
    b.Bind("_imgEffectWall", _imgEffectWall);
    b.Bind("_spriteRendererEffectWall", _spriteRendererEffectWall);
    b.Bind("_txtName", _txtName);
    b.Bind("_txtMessage", _txtMessage);
    b.Bind("_glyph", _glyph);
    b.Bind("_btnSkip", _btnSkip);
    b.Bind("_btnStoryProgress", _btnStoryProgress);
    b.Bind("_characterGraphic", _characterGraphic);
    b.Bind("_multiEffect", _multiEffect);
    b.Bind("_debugPanel", _debugPanel);
    b.Bind("_toggleDebugIsLoop", _toggleDebugIsLoop);
    b.Bind("_txtDebugCharacterName", _txtDebugCharacterName);
    b.Bind("_btnDebugCharacterLeft", _btnDebugCharacterLeft);
    b.Bind("_btnDebugCharacterRight", _btnDebugCharacterRight);
    b.Bind("_txtDebugChapter", _txtDebugChapter);
    b.Bind("_btnDebugChapterLeft", _btnDebugChapterLeft);
    b.Bind("_btnDebugChapterRight", _btnDebugChapterRight);
    b.Bind("_btnDebugScenarioReload", _btnDebugScenarioReload);
}

void StoryScreen::Awake() {
    GetGameObject()->SetTag(Tag);
    StartCoroutine(Opening());
}

void StoryScreen::OnDestroy() {
    // A player removed by its screen mid-way still gives the navigator back.
    if (!_isClosing) {
        SetNavigatorStoryFlag(false);
    }
    // The tracked tweens have callbacks that capture this object, so none of them may outlive it.
    for (engine::Tween& t : _tweens) {
        t.Kill();
    }
}

void StoryScreen::SetNavigatorStoryFlag(bool value) {
    // This also runs from OnDestroy, when the screen manager may already be gone.
    if (ScreenManager::IsExist()) {
        ScreenManager::Instance()->SetIsStoryScreen(value);
    }
}

// Keeps a tween so that OnDestroy and SetStoryClose can kill it. A tween whose callback captures
// this object belongs here unless the callback guards itself. Finished tweens are dropped on each
// call, which keeps the list from growing over a long story.
engine::Tween StoryScreen::Track(engine::Tween tween) {
    _tweens.erase(
        std::remove_if(_tweens.begin(), _tweens.end(), [](const engine::Tween& t) { return !t.IsActive(); }),
        _tweens.end());
    _tweens.push_back(tween);
    return tween;
}

void StoryScreen::CompleteOwnTweens() {
    std::vector<engine::Tween> running;
    // The list is emptied before the loop because completing a tween runs its callback, and that
    // may call Track and change _tweens while it is being walked.
    running.swap(_tweens);
    for (engine::Tween& t : running) {
        t.Complete();
    }
    if (_characterGraphic) {
        _characterGraphic->CompleteTweens();
    }
}

engine::Coroutine StoryScreen::Opening() {
    SetNavigatorStoryFlag(true);
    auto* canvas = GetComponent<engine::Canvas>();
    if (canvas) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("UI");
        // The screen lies on top while it opens. The order drops to 1 once the hide wall has
        // cleared.
        canvas->SetSortingOrder(100);
    }
    if (_imgBackColor) {
        _imgBackColor->SetColor(engine::Color::Clear());
    }
    if (_canvasGroupStoryContent) {
        _canvasGroupStoryContent->SetAlpha(0.0f);
    }
    if (_imgHideWall) {
        // The transparent wall takes all taps from here until the opening is over, so no cell can
        // be skipped before the first one is visible.
        _imgHideWall->SetRaycastTarget(true);
        _imgHideWall->SetColor(engine::Color::Clear());
    }
    // The story and setting nodes below are read just once, so they must not be fetched before
    // loading has finished.
    while (!NuvaNuvaKunManager::Instance()->IsLoadCompleted()) {
        co_yield engine::WaitForNextFrame();
    }
    for (engine::GameObject* o : {_imgFilter ? _imgFilter->GetGameObject() : nullptr, _imgEffectWall.Get()}) {
        if (engine::Canvas* c = o ? o->GetComponent<engine::Canvas>() : nullptr) {
            c->SetSortingLayerName("UI");
        }
    }
    const auto* store = NuvaNuvaKunManager::Instance();
    _nodeStory = store->GetStoryJson();
    const auto& settings = store->GetSettingJson();
    _nodeNames = StoryJson::Member(settings, NuvaNuvaKunManager::KEY_CHARACTER_NAME);
    _nodeBgs = StoryJson::Member(settings, NuvaNuvaKunManager::KEY_BACKGROUND_NAME);
    _nodeVoices = StoryJson::Member(settings, NuvaNuvaKunManager::KEY_VOICE);
    _nodeBGMs = StoryJson::Member(settings, NuvaNuvaKunManager::KEY_BGM);
    _nodeSEs = StoryJson::Member(settings, NuvaNuvaKunManager::KEY_SE);
    if (_btnStoryProgress) {
        _btnStoryProgress->OnClick().AddListener(*this, [this] { OnClickProgressButton(); });
    }
    if (_btnSkip) {
        _btnSkip->OnClick().AddListener(*this, [this] { OpenSkipConfirm(); });
    }
    if (!_imgHideWall) {
        co_return;
    }
    // Counted from this point, the wall is black at 1.0 s and the first cell is set behind it. At
    // 2.0 s the content is made visible, and from 2.5 to 3.5 s the wall clears. Init's values are
    // first needed at the 1.0 s mark. Each step checks _isClosing, so a close during the opening
    // is not undone by a later step.
    Track(engine::TweenColor(_imgHideWall.Get(), engine::Color::Black(), 1.0f).OnComplete([this] {
        if (_isClosing) {
            return;
        }
        SetScenario(StoryJson::At(Chapter(_strStoryCharacter, _iChapter), 0));
        auto reveal = [this] {
            if (_isClosing) {
                return;
            }
            if (_imgBackColor) {
                _imgBackColor->SetColor(engine::Color::White());
            }
            if (_canvasGroupStoryContent) {
                _canvasGroupStoryContent->SetAlpha(1.0f);
            }
            // Done while the wall is still black, so in other than debug builds the panel is gone
            // before the player sees the stage.
            SetDebugControl();
            Track(engine::TweenColor(_imgHideWall.Get(), engine::Color::Clear(), 1.0f)
                      .SetDelay(0.5f)
                      .OnComplete([this] {
                          if (_isClosing) {
                              return;
                          }
                          if (auto* c = GetComponent<engine::Canvas>()) {
                              c->SetSortingOrder(1);
                          }
                          _imgHideWall->SetRaycastTarget(false);
                          _isOpened = true;
                      }));
        };
        Track(engine::TweenManager::Default().DelayedCall(*this, 1.0f, reveal, true));
    }));
}

// Chooses what to play without starting it; the caller sets the first cell. It is called again for
// the continuation and for the debug reload, each of which has to reset the progress itself.
void StoryScreen::Init(int character, int chapterId, bool isReplay, std::function<void()> onStoryFinished) {
    _characterRoute = character;
    // Character 3 becomes "chara03", the key Chapter looks up in the story data.
    _strStoryCharacter = "chara" + TwoDigits(character);
    _iChapter = chapterId;
    _isReplay = isReplay;
    // A null callback keeps the one already stored, so a continuation still reports its end to
    // whoever opened the story.
    if (onStoryFinished) {
        _onStoryFinished = std::move(onStoryFinished);
    }
    std::optional<engine::IObservable<bool>> isAdDelete =
        GameServices::Get<IAdController>().IsAdDeleteProperty();
    if (isAdDelete && !_isWindowShifted) {
        engine::Handle<StoryScreen> self(this);
        // The handle covers a notice that arrives after this screen is gone. Init may run several
        // times and subscribe again, but the shift itself happens once.
        isAdDelete->Subscribe(*this, [self](const bool& removed) {
            if (self && removed) {
                self->ShiftWindowWithoutAds();
            }
        });
    }
}

// Moves the text window down into the place of the ads. The flag is set only after a real move, so
// a call without a window or RectTransform can be repeated, while a second successful one cannot
// shift it twice.
void StoryScreen::ShiftWindowWithoutAds() {
    if (_isWindowShifted || !_casvasGroupWindows) {
        return;
    }
    if (auto* rt = _casvasGroupWindows->GetComponent<engine::RectTransform>()) {
        const engine::Vector2 p = rt->AnchoredPosition();
        rt->SetAnchoredPosition({p.x, p.y - kWindowShiftWithoutAds});
        _isWindowShifted = true;
    }
}

// An unknown character or a chapter past the end gives the empty node, which CellCount sees as 0
// cells. A negative chapter reads as chapter 0.
const StoryJson::Json& StoryScreen::Chapter(const std::string& character, int chapter) const {
    return StoryJson::At(StoryJson::Member(_nodeStory, character),
                         static_cast<std::size_t>(std::max(0, chapter)));
}

int StoryScreen::CellCount() const {
    return static_cast<int>(StoryJson::Size(Chapter(_strStoryCharacter, _iChapter)));
}

bool StoryScreen::IsLineShown() const {
    return _iWindowTextPos >= _messageLength;
}

// The auto-advance waits on this. It covers the character picture, the background and wall fades,
// and the extra effects, but not the typing of the line.
bool StoryScreen::IsBusy() const {
    return (_characterGraphic && _characterGraphic->IsEffecting()) || IsEffecting() ||
           (_multiEffect && _multiEffect->IsEffecting());
}

// Every field is overwritten, so nothing carries over from the previous cell. A missing key gives
// its default: scale 1, no auto-advance and a hidden text box. The empty node is therefore a valid
// cell without text.
void StoryScreen::ReadCell(const StoryJson::Json& cell) {
    _isAutoNext = StoryJson::Bool(cell, "auto");
    _strMessage = StoryJson::Text(cell, "text");
    _fScale = StoryJson::Float(cell, "scale", 1.0f);
    _iNameId = StoryJson::Int(cell, "name_id");
    _isBgmOff = StoryJson::Bool(cell, "bgm_off");
    _isBgmFadeout = StoryJson::Bool(cell, "bgm_fadeout");
    _fBgmFadeoutDuration = StoryJson::Float(cell, "bgm_fadeout_duration", kDefaultEffectDuration);
    _iEffectId = StoryJson::Int(cell, "effect_id");
    _fEffectDuration = StoryJson::Float(cell, "effect_duration", kDefaultEffectDuration);
    _isBoxVisible = StoryJson::Bool(cell, "is_box_visible");
    _nodeNowVoices = StoryJson::Member(cell, "voice");
    _nodeNowSe = StoryJson::Member(cell, "se");
    _nodeNowBgId = StoryJson::Member(cell, "bg_id");
    _nodeChoice = StoryJson::Member(cell, "choice");
    _nodeCharacter = StoryJson::Member(cell, "character");
    _nodeEvent = StoryJson::Member(cell, "event");
    _nodeMultiEffect = StoryJson::Member(cell, "multi_effect");
}

// The ids are set back to 0 so that a task is not stopped twice. Both coroutines also clear their
// own id when they end by themselves.
void StoryScreen::StopCellTasks() {
    if (_typewriterTask) {
        StopCoroutine(_typewriterTask);
        _typewriterTask = 0;
    }
    if (_autoTask) {
        StopCoroutine(_autoTask);
        _autoTask = 0;
    }
}

// Puts a whole cell on the stage. ReadCell must come first, because the steps below take their
// input from the fields it fills. The background is set before the tint and the picture, and the
// text state is reset before the typewriter starts.
void StoryScreen::SetScenario(const StoryJson::Json& cell) {
    if (_isClosing) {
        return;
    }
    ReadCell(cell);
    engine::Log::Info(cell.dump());

    // Stage: overlays, then the background.
    SetOverlays(_nodeNowBgId);
    if (StoryJson::Size(_nodeNowBgId) > 0) {
        // Entry 0 of bg_id is the background and later entries are overlays. With no list the
        // background stays, though SetOverlays has already removed the old overlays.
        SetBackGroundSprite(BackgroundFileName(
            StoryJson::At(_nodeNowBgId, 0).is_number() ? StoryJson::At(_nodeNowBgId, 0).get<int>() : 0));
    }

    // Sound effects, then music.
    for (const auto& se : _nodeNowSe.is_array() ? _nodeNowSe : StoryJson::Json::array()) {
        // Sounds marked to repeat go through PlaySE, the others through the one-shot call.
        const int id = StoryJson::Int(se, "se_id");
        if (StoryJson::Bool(se, "repeat_flg")) {
            AudioManager::Instance()->PlaySE(id);
        } else {
            AudioManager::Instance()->PlaySEOneShot(id, nullptr);
        }
    }
    CheckBgm(StoryJson::Int(cell, "bgm_id"));

    // Under a still the background is dimmed.
    const int firstId = StoryJson::Int(StoryJson::At(_nodeCharacter, 0), "character_id");
    // Character ids above 100 are stills: 101 dims the background to half brightness, 100 does
    // not. A cell without characters reads as id 0 and gets full brightness.
    SetBackgroundTint(firstId > kStillIdBase ? kStillTint : engine::Color::White());

    SetPicture();

    // Name and line.
    std::string name;
    if (_iNameId > 0) {
        name = StoryJson::Text(StoryJson::Member(_nodeNames, std::to_string(_iNameId)), "name");
    }
    const std::string& nickname = PlayerManager::Name();
    // The longer mark has to go first. If the two-circle mark were replaced before it, "●●●" would
    // turn into the nickname followed by a stray "●".
    ReplaceAll(_strMessage, "●●●", nickname);
    ReplaceAll(_strMessage, "●●", nickname);
    if (_txtName) {
        _txtName->SetText(name);
        // The name plate around the name shows only with a speaker.
        if (engine::GameObject* plate = _txtName->GetGameObject()->Parent();
            plate && (!_casvasGroupWindows || plate != _casvasGroupWindows->GetGameObject())) {
            // The parent is left alone when it is the window group itself, since hiding that for a
            // nameless line would hide the message too.
            plate->SetActive(!name.empty());
        }
    }
    if (_txtMessage) {
        _txtMessage->SetText("");
    }
    _iWindowTextPos = 0;
    // Counted in decoded characters rather than bytes, the same unit in which Prefix cuts the
    // text. A byte count would run past the end of Japanese text.
    _messageLength = Utf8Text::Decode(_strMessage).size();
    // The previous typewriter must be stopped before the new one starts, or both would advance the
    // same text position.
    StopCellTasks();
    _typewriterTask = StartCoroutine(SetWindowTextAnimation());

    SetFadeEffect();
    if (_casvasGroupWindows) {
        // Alpha alone would leave an invisible window that still takes taps.
        _casvasGroupWindows->SetBlocksRaycasts(_isBoxVisible);
        _casvasGroupWindows->SetAlpha(_isBoxVisible ? 1.0f : 0.0f);
    }
    SetMultiEffext();

    if (_isAutoNext) {
        engine::Log::Info("自動進行");
        // The very first cell of chapter 0 has its own fixed wait. Other cells wait for their
        // effect duration, and SetAutoProgress then adds whatever time the running effects still
        // need.
        const float wait = (_iStoryProgress == 0 && _iChapter == 0) ? kFirstDateCellWait : _fEffectDuration;
        _autoTask = StartCoroutine(SetAutoProgress(wait));
    }

    // Voices: each start cuts the one before; an empty list stops the voice.
    if (StoryJson::Size(_nodeNowVoices) == 0) {
        AudioManager::Instance()->StopVoice();
    }
    for (const auto& voice : _nodeNowVoices.is_array() ? _nodeNowVoices : StoryJson::Json::array()) {
        std::string file = StoryJson::Text(_nodeVoices, std::to_string(StoryJson::Int(voice, "voice_id")));
        // The path handed to PlayVoice carries no extension, so ".ogg" is cut from the file name
        // in the settings.
        ReplaceAll(file, ".ogg", "");
        AudioManager::Instance()->PlayVoice(std::string(AudioManager::VoicePath) + file, nullptr, 0.0f);
    }
}

// Decides between a cross-fade and a plain change of picture. An event decides alone: with
// face_slow_fade it fades, otherwise the parts are set directly. Without an event only a still
// that follows another still fades.
void StoryScreen::SetPicture() {
    CharacterGraphic* picture = _characterGraphic.Get();
    if (!picture) {
        return;
    }
    const StoryCharacterEntry e = StoryCharacterEntry::Read(StoryJson::At(_nodeCharacter, 0));
    const bool hasEvent = _nodeEvent.is_object() && !_nodeEvent.empty();
    if (hasEvent) {
        if (_nodeEvent.contains("face_slow_fade")) {
            engine::Log::Info("イベント発動");
            picture->SetPattern_Fade(e.characterId, e.patternId);
        } else {
            picture->SetPatternParts(e, _rendererType);
        }
        return;
    }
    // With no character, an ordinary character id or nothing drawn yet, there is no still to fade
    // from or to.
    if (StoryJson::Size(_nodeCharacter) == 0 || e.characterId <= kStillIdBase || picture->PartsCount() == 0) {
        picture->SetPatternParts(e, _rendererType);
        return;
    }
    const auto layers = picture->Layers();
    // Whether a still is on stage is judged by the front layer's sprite name, which has to contain
    // "cg". Renaming the still images would turn their fades into hard cuts.
    const bool stillDrawn = !layers.empty() && layers.front()->GetSprite() &&
                            layers.front()->GetSprite()->name.find("cg") != std::string::npos;
    if (stillDrawn) {
        picture->SetPattern_Fade(e.characterId, e.patternId);
    } else {
        picture->SetPatternParts(e, _rendererType);
    }
}

// Off wins over fade-out, and both win over a new id in the same cell. Id 0 lets the music run on,
// and so does the id already playing.
void StoryScreen::CheckBgm(int bgmId) {
    if (_isBgmOff) {
        // With -1 stored, the same track can start again later: after track 4 and a cell with
        // bgm_off, another cell with id 4 plays it from here.
        _iBgmId = -1;
        AudioManager::Instance()->StopBgm(0.0f);
    } else if (_isBgmFadeout) {
        _iBgmId = -1;
        AudioManager::Instance()->StopBgm(_fBgmFadeoutDuration);
    } else if (bgmId > 0 && bgmId != _iBgmId) {
        _iBgmId = bgmId;
        AudioManager::Instance()->PlayBgm(bgmId, true);
    }
}

engine::Coroutine StoryScreen::SetWindowTextAnimation() {
    while (_iWindowTextPos < _messageLength) {
        co_yield engine::WaitForEndOfFrame();
        // A tap may have moved the position to the end while this coroutine was waiting, so it is
        // checked again before it is raised.
        if (_iWindowTextPos < _messageLength) {
            ++_iWindowTextPos;
        }
        if (_txtMessage) {
            _txtMessage->SetText(Utf8Text::Prefix(_strMessage, _iWindowTextPos));
        }
        // The glyph rests while text is being typed and moves again once the line is complete,
        // showing that a tap will go on.
        if (_glyph && _glyph->IsPlaying()) {
            _glyph->Stop(1.0f);
        }
        co_yield engine::WaitForSecondsRealtime(kTypeSecondsPerCharacter);
    }
    if (_txtMessage) {
        _txtMessage->SetText(_strMessage);
    }
    if (_glyph && !_glyph->IsPlaying()) {
        _glyph->Move(1.0f);
    }
    _typewriterTask = 0;
}

engine::Coroutine StoryScreen::SetAutoProgress(float duration) {
    co_yield engine::WaitForSeconds(duration);
    // The fixed wait may be shorter than the effects. A wait of 1 s with a 3 s picture fade
    // advances only when the fade has lowered its flag.
    while (IsBusy()) {
        engine::Log::Info(std::string("自動進行まち chara:") +
                          (_characterGraphic && _characterGraphic->IsEffecting() ? "1" : "0") +
                          " story:" + (_isBgFading ? "b" : "0") + (_isWallFading ? "w" : "0") +
                          " multi:" + (_multiEffect && _multiEffect->IsEffecting() ? "1" : "0"));
        co_yield engine::WaitForNextFrame();
    }
    engine::Log::Info("自動進行");
    // This task ends here: the tap may set the next cell, which must not stop it mid-step.
    _autoTask = 0;
    OnClickProgressButton();
}

// Works in two steps: while the line is being typed a call only completes it, and the next call
// moves on. The auto-advance comes through here as well and follows the same rule.
void StoryScreen::OnClickProgressButton() {
    if (_isClosing || _isContinuing) {
        return;
    }
    if (_iWindowTextPos < _messageLength) {
        // Moving the position to the end also makes the typewriter loop finish by itself on its
        // next turn.
        _iWindowTextPos = _messageLength;
        if (_txtMessage) {
            _txtMessage->SetText(_strMessage);
        }
        return;
    }
    // With 5 cells, progress 3 still moves to the last cell, 4. At 4 the chapter is over.
    if (_iStoryProgress + 1 < CellCount()) {
        ++_iStoryProgress;
        SetScenario(
            StoryJson::At(Chapter(_strStoryCharacter, _iChapter), static_cast<std::size_t>(_iStoryProgress)));
        return;
    }
    OnScenarioReadComplete();
}

void StoryScreen::OnScenarioReadComplete() {
    if (_isClosing || _isContinuing) {
        return;
    }
    // Only the date chapter of this one route goes on into another story. The continuation runs as
    // chapter 1, so this test fails at its end and the story closes normally. A replay also just
    // closes.
    if (_characterRoute == kCharacterWithContinuation && _iChapter == 0 && !_isReplay) {
        StartContinuation(false);
        return;
    }
    if (_debugIsLoop) {
        _iStoryProgress = 0;
        SetScenario(StoryJson::At(Chapter(_strStoryCharacter, _iChapter), 0));
        if (_multiEffect) {
            _multiEffect->SetHalfInvisible(0);
        }
        CompleteOwnTweens();
        return;
    }
    SetStoryClose();
}

// Covers the screen in black and restarts with the favourite character's second chapter.
// _isContinuing turns away taps, skips and a second chapter end until RestartAtFavorite lowers it.
// All delays are tracked, so a destroyed screen gets no late callback.
void StoryScreen::StartContinuation(bool skipped) {
    _isContinuing = true;
    StopCellTasks();
    auto& tweens = engine::TweenManager::Default();
    if (skipped) {
        if (_canvasGroupStoryContent) {
            _canvasGroupStoryContent->SetBlocksRaycasts(false);
        }
        if (_casvasGroupWindows) {
            _casvasGroupWindows->SetAlpha(0.0f);
            _casvasGroupWindows->SetBlocksRaycasts(false);
        }
        if (_spriteRendererEffectWall) {
            Track(engine::TweenSpriteColor(_spriteRendererEffectWall.Get(), engine::Color::Black(), 1.0f));
        }
        // After a skip the wall starts to darken at once and the new chapter is set at 0.5 s. The
        // wall is cleared without a fade at 1.0 s.
        Track(tweens.DelayedCall(
            *this, 0.5f,
            [this] {
                if (_canvasGroupStoryContent) {
                    _canvasGroupStoryContent->SetBlocksRaycasts(true);
                }
                if (_spriteRendererEffectWall) {
                    Track(engine::TweenSpriteColor(_spriteRendererEffectWall.Get(), engine::Color::Clear(),
                                                   0.0f)
                              .SetDelay(0.5f));
                }
                RestartAtFavorite();
            },
            true));
        return;
    }
    // Without a skip the last cell stays for 2 s. The wall then darkens until 3.5 s, the new
    // chapter is set at 4.0 s, and the wall clears from 4.5 to 6.0 s.
    Track(tweens.DelayedCall(
        *this, 2.0f,
        [this] {
            engine::Log::Info("chara8から次のシーンへ");
            if (_canvasGroupStoryContent) {
                _canvasGroupStoryContent->SetBlocksRaycasts(false);
            }
            if (_spriteRendererEffectWall) {
                Track(
                    engine::TweenSpriteColor(_spriteRendererEffectWall.Get(), engine::Color::Black(), 1.5f));
            }
            Track(engine::TweenManager::Default().DelayedCall(
                *this, 2.0f,
                [this] {
                    if (_canvasGroupStoryContent) {
                        _canvasGroupStoryContent->SetBlocksRaycasts(true);
                    }
                    if (_spriteRendererEffectWall) {
                        Track(engine::TweenSpriteColor(_spriteRendererEffectWall.Get(),
                                                       engine::Color::Clear(), 1.5f)
                                  .SetDelay(0.5f));
                    }
                    RestartAtFavorite();
                },
                true));
        },
        true));
}

void StoryScreen::RestartAtFavorite() {
    if (_isClosing) {
        return;
    }
    int character = CharacterManager::GetFavoriteChara();
    // The stored favourite may be unset or out of range; character 1 stands in for it.
    if (character < 1 || character > NuvaNuvaKunManager::kCharacterCount) {
        character = 1;
    }
    _iStoryProgress = 0;
    // Chapter index 1 is the second chapter. The null callback keeps the opener's finish callback
    // for the end of this one.
    Init(character, 1, false, nullptr);
    _isContinuing = false;
    SetScenario(StoryJson::At(Chapter(_strStoryCharacter, _iChapter), 0));
}

void StoryScreen::OpenSkipConfirm() {
    if (_isClosing || _isContinuing) {
        return;
    }
    CustomDialogManager* dialog = DialogManager::Instance()->CreateDialog(Dialog::Name::SkipConfirm);
    if (!dialog) {
        return;
    }
    // The dialog may outlive the story and the other way round, so its action holds handles to
    // both rather than pointers.
    engine::Handle<StoryScreen> self(this);
    engine::Handle<CustomDialogManager> handle(dialog);
    dialog->AddAction(
        [handle, self] {
            if (handle) {
                handle->HideDialog(nullptr, false);
            }
            // The story may have ended by itself while the dialog was open.
            if (self) {
                self->OnSkipConfirmed();
            }
        },
        nullptr, nullptr, nullptr);
}

// Checked again here because the story may have begun to close or continue while the dialog was
// open. The choice follows the same rule as OnScenarioReadComplete, except that the continuation
// takes its shorter form.
void StoryScreen::OnSkipConfirmed() {
    if (_isClosing || _isContinuing) {
        return;
    }
    if (_characterRoute == kCharacterWithContinuation && _iChapter == 0 && !_isReplay) {
        SetChara8Skip();
        return;
    }
    SetStoryClose();
}

void StoryScreen::SetChara8Skip() {
    if (_isClosing || _isContinuing) {
        return;
    }
    StartContinuation(true);
}

// Closes in two stages behind the hide wall. The wall turns opaque in 1 s, then fadedIn swaps the
// sound and switches the content off. The wall clears from 1.5 to 2.5 s, and finish destroys the
// object and reports the end. The flag at the top makes later calls do nothing.
void StoryScreen::SetStoryClose() {
    if (_isClosing) {
        return;
    }
    _isClosing = true;
    // Nothing of the story may follow its close: no next cell, music or voice.
    StopCellTasks();
    for (engine::Tween& t : _tweens) {
        t.Kill();
    }
    _tweens.clear();
    if (_multiEffect) {
        _multiEffect->StopAll();
    }
    if (_canvasGroupStoryContent) {
        _canvasGroupStoryContent->SetAlpha(0.0f);
    }
    if (auto* c = GetComponent<engine::Canvas>()) {
        // Back to the opening's order, so that the closing wall covers whatever lies above the
        // story's normal order of 1.
        c->SetSortingOrder(100);
    }
    engine::Handle<StoryScreen> self(this);
    auto finish = [self] {
        if (!self) {
            return;
        }
        self->SetNavigatorStoryFlag(false);
        // The callback is moved out of the object before the destroy and called last. It may open
        // the next screen or story, so the navigator flag must already be lowered by then.
        auto callback = std::move(self->_onStoryFinished);
        self->_onStoryFinished = nullptr;
        engine::Destroy(self->GetGameObject());
        if (callback) {
            callback();
        }
    };
    auto fadedIn = [self, finish] {
        if (!self) {
            return;
        }
        AudioManager::Instance()->StopVoice();
        AudioManager::Instance()->StopBgm(0.0f);
        AudioManager::Instance()->StopSE();
        // The game's own music starts while the wall is still opaque, before the screen behind it
        // comes into view.
        AudioManager::Instance()->PlayBgm("Sounds/game", true);
        if (self->_canvasGroupStoryContent) {
            self->_canvasGroupStoryContent->GetGameObject()->SetActive(false);
        }
        if (self->_imgHideWall) {
            engine::TweenAlpha(self->_imgHideWall.Get(), 0.0f, 1.0f).SetDelay(0.5f).OnComplete(finish);
        } else {
            finish();
        }
    };
    if (!_imgHideWall) {
        // Without a wall there is nothing to fade, so both stages run at once and the end is still
        // reported.
        fadedIn();
        return;
    }
    _imgHideWall->SetRaycastTarget(true);
    _imgHideWall->SetColor(engine::Color::Clear());
    // These closing tweens are not tracked, since the list has just been cleared. Their callbacks
    // check the handle instead of relying on being killed.
    engine::TweenAlpha(_imgHideWall.Get(), 1.0f, 1.0f).OnComplete(fadedIn);
}

void StoryScreen::SetDebugControl() {
    if (!GameServices::Get<IDebugGate>().IsDebugBuild()) {
        // The loop flag is forced off, or the story would start over at its end with no toggle to
        // stop it.
        _debugIsLoop = false;
        if (_debugPanel) {
            engine::Destroy(_debugPanel.Get());
        }
        return;
    }
    if (_toggleDebugIsLoop) {
        _toggleDebugIsLoop->SetIsOn(_debugIsLoop, false);
        _toggleDebugIsLoop->OnValueChanged().AddListener(*this, [this](bool on) { _debugIsLoop = on; });
    }
    auto step = [this](int by) {
        // Wraps within 1 to kCharacterCount. Adding the count before the modulo keeps the value
        // from going negative: from 1 a step of -1 gives the last character, and from the last a
        // step of 1 gives 1.
        _debugCharacter = (_debugCharacter - 1 + by + NuvaNuvaKunManager::kCharacterCount) %
                              NuvaNuvaKunManager::kCharacterCount +
                          1;
        ShowDebugLabels();
    };
    auto toggleChapter = [this] {
        _iChapter = _iChapter == 0 ? 1 : 0;
        ShowDebugLabels();
    };
    if (_btnDebugCharacterLeft) {
        _btnDebugCharacterLeft->OnClick().AddListener(*this, [step] { step(-1); });
    }
    if (_btnDebugCharacterRight) {
        _btnDebugCharacterRight->OnClick().AddListener(*this, [step] { step(1); });
    }
    if (_btnDebugChapterLeft) {
        _btnDebugChapterLeft->OnClick().AddListener(*this, toggleChapter);
    }
    if (_btnDebugChapterRight) {
        _btnDebugChapterRight->OnClick().AddListener(*this, toggleChapter);
    }
    if (_btnDebugScenarioReload) {
        _btnDebugScenarioReload->OnClick().AddListener(*this, [this] {
            if (_isClosing) {
                return;
            }
            _iStoryProgress = 0;
            // A reload during a continuation must lift the block, otherwise taps in the new
            // chapter would be ignored.
            _isContinuing = false;
            Init(_debugCharacter, _iChapter, false, nullptr);
            SetScenario(StoryJson::At(Chapter(_strStoryCharacter, _iChapter), 0));
        });
    }
    ShowDebugLabels();
}

void StoryScreen::ShowDebugLabels() {
    if (_txtDebugChapter) {
        _txtDebugChapter->SetText(_iChapter == 0 ? "date" : "after");
    }
    if (_txtDebugCharacterName) {
        _txtDebugCharacterName->SetText("chara" + TwoDigits(_debugCharacter));
    }
}

// ---- Stage ----

std::string StoryScreen::BackgroundFileName(int id) const {
    // An unknown id gives empty text, which SetBackGroundSprite takes as no change.
    return StoryJson::Text(StoryJson::Member(_nodeBgs, std::to_string(id)), "file_name");
}

std::vector<engine::GameObject*> StoryScreen::Overlays() const {
    std::vector<engine::GameObject*> out;
    for (const auto& o : _overlays) {
        // Destroyed layers are left out, so callers get only objects they can still use.
        if (o && !o->IsDestroying()) {
            out.push_back(o.Get());
        }
    }
    return out;
}

void StoryScreen::SetOverlays(const StoryJson::Json& bgIds) {
    const std::size_t count = StoryJson::Size(bgIds);
    // Overlay layers are replaced by the cell's, never piled up; a running
    // background cross-fade is no overlay and finishes on its own.
    for (auto& o : _overlays) {
        if (o) {
            engine::Destroy(o.Get());
        }
    }
    _overlays.clear();
    if (count == 0) {
        return;
    }
    // Starts at 1 because entry 0 is the background. Ids [3, 7, 9] make two layers, "bg2" for 7
    // and "bg3" for 9.
    for (std::size_t i = 1; i < count && _trBackGroundImage; ++i) {
        const auto& idNode = StoryJson::At(bgIds, i);
        const int id = idNode.is_number() ? idNode.get<int>() : 0;
        auto* layer = MakeSpriteLayer("bg" + std::to_string(i + 1), _trBackGroundImage.Get(), kOverlayOrder);
        const std::string file = StoryJson::TrimImageExtension(BackgroundFileName(id));
        // A layer is made even when no file name is found; it then simply has no sprite.
        if (!file.empty()) {
            layer->SetSprite(engine::Resources::LoadSprite("Sprites/Story/Filter/" + file));
        }
        _overlays.emplace_back(layer->GetGameObject());
    }
    engine::Log::Info("背景指定:" + BackgroundFileName(StoryJson::At(bgIds, 0).is_number()
                                                           ? StoryJson::At(bgIds, 0).get<int>()
                                                           : 0));
}

void StoryScreen::SetBackgroundTint(engine::Color tint) {
    // Stored even when nothing is painted now, because a finishing cross-fade or a returning
    // background takes its colour from here. While a background is missing the layer has to stay
    // black.
    _bgTint = tint;
    if (_spriteBg && _spriteBg->GetSprite() && !_bgMissing) {
        const engine::Color now = _spriteBg->GetColor();
        if (now.r != tint.r || now.g != tint.g || now.b != tint.b || now.a != tint.a) {
            _spriteBg->SetColor(tint);
        }
    }
}

// Shows a background by name, at once if the layer is empty and otherwise by a cross-fade.
// _strNowBgName holds the last background that was found, including one still fading in.
void StoryScreen::SetBackGroundSprite(const std::string& path) {
    const std::string name = StoryJson::TrimImageExtension(path);
    // An empty name changes nothing: the stage keeps its background.
    if (name.empty() || !_spriteBg) {
        return;
    }
    // The background already shown: nothing to load (it was found before).
    if (name == _strNowBgName) {
        // Back from a missing background: the one still on the layer shows again.
        if (_bgMissing) {
            _bgMissing = false;
            _spriteBg->SetColor(_bgTint);
        }
        return;
    }
    auto sprite = engine::Resources::FindFile("Sprites/Story/Background/" + name, {".png", ".jpg"})
                      ? engine::Resources::LoadSprite("Sprites/Story/Background/" + name)
                      : nullptr;
    if (!sprite) {
        // The stored name is left alone. If A is shown, B is missing and A is asked for again, A's
        // sprite is still on the layer and only needs its colour back.
        _bgMissing = true;
        _spriteBg->SetColor(engine::Color::Black());
        engine::Log::Warning("story background missing: " + name);
        return;
    }
    _bgMissing = false;
    _strNowBgName = name;
    // The first background has nothing to fade from.
    if (!_spriteBg->GetSprite()) {
        _spriteBg->SetSprite(sprite);
        _spriteBg->SetColor(_bgTint);
        AddFilter(name);
        return;
    }
    // A cross-fade still running ends first: its sprite goes onto the layer.
    FinishBgFade();
    // Raised after FinishBgFade, which lowers it when it ends an earlier fade.
    _isBgFading = true;
    auto* fade = MakeSpriteLayer("bg_fade", _trBackGroundImage.Get(), kBgFadeOrder);
    fade->SetSprite(sprite);
    fade->SetColor({1, 1, 1, 0});
    // The handle has to be set before the tween can end, because FinishBgFade does nothing without
    // it.
    _bgFade = fade->GetGameObject();
    _bgFadeName = name;
    _bgFadeTween = Track(engine::TweenSpriteColor(fade, engine::Color::White(), _fEffectDuration)
                             .SetEase(engine::Ease::Linear)
                             .OnKill([this, token = Token()] {
                                 if (!token.expired()) {
                                     FinishBgFade();
                                 }
                             }));
    AddFilter(name);
}

// Moves the faded-in sprite onto the permanent layer and removes the temporary one. It runs when
// the tween is killed and also directly, when a new background arrives during a fade. The layer
// takes the current tint, which may have changed since the fade began.
void StoryScreen::FinishBgFade() {
    // Taken first: the kill below and the destroy both come back here.
    engine::Handle<engine::GameObject> fade = _bgFade;
    _bgFade.Reset();
    if (!fade) {
        return;
    }
    _isBgFading = false;
    if (auto* layer = fade->GetComponent<engine::SpriteRenderer>(); layer && _spriteBg) {
        _spriteBg->SetSprite(layer->GetSprite());
        _spriteBg->SetColor(_bgTint);
    }
    _bgFadeTween.Kill();
    engine::Destroy(fade.Get());
}

// Picks a filter by the exact background name, so "bg_bar" gets filter02. A name outside the
// table, or a filter whose image is not found, makes the filter transparent, so the previous one
// does not linger.
void StoryScreen::AddFilter(const std::string& name) {
    static const std::vector<std::pair<std::vector<std::string>, std::string>> table{
        {{"bg_yuenti", "bg_school", "bg_park", "bg_kitchen", "bg_mati", "bg_heya", "bg_ekimae", "bg_foutain"},
         "filter00"},
        {{"bg_road", "bg_camp"}, "filter01"},
        {{"bg_bar", "bg_hotel"}, "filter02"},
        {{"bg_izakaya"}, "filter03"},
    };
    if (!_imgFilter) {
        return;
    }
    for (const auto& [names, filter] : table) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            continue;
        }
        const std::string path = "Sprites/Story/Filter/" + filter;
        if (auto sprite = engine::Resources::FindFile(path, {".png", ".jpg"})
                              ? engine::Resources::LoadSprite(path)
                              : nullptr) {
            _imgFilter->SetSprite(sprite);
            _imgFilter->SetColor(engine::Color::White());
            return;
        }
        break;
    }
    _imgFilter->SetColor(engine::Color::Clear());
}

void StoryScreen::SetFadeEffect() {
    engine::SpriteRenderer* wall = _spriteRendererEffectWall.Get();
    if (!wall) {
        return;
    }
    engine::Color start;
    engine::Color end;
    const char* log = nullptr;
    // The names describe the wall, not the picture: a FadeIn takes the wall from alpha 0 to 1 and
    // covers the stage, a FadeOut uncovers it. Any other id leaves the wall as it is, so a covered
    // stage stays covered through cells without an effect.
    switch (static_cast<AnimationType>(_iEffectId)) {
    case AnimationType::Black_FadeIn:
        start = {0, 0, 0, 0};
        end = {0, 0, 0, 1};
        log = "黒フェードイン";
        break;
    case AnimationType::Black_FadeOut:
        start = {0, 0, 0, 1};
        end = {0, 0, 0, 0};
        log = "黒フェードアウト";
        break;
    case AnimationType::White_FadeIn:
        start = {1, 1, 1, 0};
        end = {1, 1, 1, 1};
        log = "白フェードイン";
        break;
    case AnimationType::White_FadeOut:
        start = {1, 1, 1, 1};
        end = {1, 1, 1, 0};
        log = "白フェードアウト";
        break;
    default:
        return;
    }
    engine::Log::Info("Screen Animation ID:" + std::to_string(_iEffectId));
    engine::Log::Info(log);
    // A new wall replaces the running one (its kill clears the flag first).
    tweenAnimation.Kill();
    wall->SetColor(start);
    // Raised after the kill above, whose callback would otherwise lower the flag of the new fade.
    _isWallFading = true;
    tweenAnimation = Track(engine::TweenSpriteColor(wall, end, _fEffectDuration)
                               .SetEase(engine::Ease::Linear)
                               .OnKill([this, token = Token()] {
                                   if (!token.expired()) {
                                       _isWallFading = false;
                                       tweenAnimation = {};
                                   }
                               }));
}

void StoryScreen::SetMultiEffext() {
    StoryMultiEffect* effect = _multiEffect.Get();
    // Entries run in the order listed, and that matters. With a shake of value 1 before a veil of
    // value 11, the veil appears at once because an effect is already running. In the opposite
    // order it can fade.
    for (const auto& entry : _nodeMultiEffect.is_array() ? _nodeMultiEffect : StoryJson::Json::array()) {
        const int id = StoryJson::Int(entry, "id");
        const int value = StoryJson::Int(entry, "value_id");
        if (id == kMultiEffectVeil && effect) {
            // Only the veil takes its time from the cell. The shake and the eyes set their own
            // duration.
            effect->SetEffectDuration(_fEffectDuration);
            effect->SetHalfInvisible(value);
        } else if (id == kMultiEffectEyes && effect) {
            effect->Eyes(value);
        } else if (id == kMultiEffectShake && effect) {
            engine::Log::Info("マルチエフェクト:シェイク");
            effect->ShakeScreen(value, _spriteBg ? _spriteBg->GetGameObject() : nullptr);
        } else {
            _isBgFading = false;
            _isWallFading = false;
        }
    }
}

} // namespace game
