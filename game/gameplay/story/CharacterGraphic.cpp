/*
 * Draws a story character or a still as a stack of sprite layers, one for each part name of a
 * pattern. SetPatternParts stores the entry and builds the stack at once, with an optional effect
 * on its layers; SetPattern_Fade swaps differing parts by cross-fading a temporary layer into the
 * slot. A part's index in the pattern is also its index in _spriteRenderersParts and sets its
 * drawing order. Both ways first finish running tweens, whose callbacks can alter that list. The
 * eye part runs in a coroutine that carries the last eye over in member fields.
 */
#include "game/gameplay/story/CharacterGraphic.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/YieldInstruction.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/SpriteTweens.h"
#include "engine/util/Log.h"
#include "game/framework/NuvaNuvaKunManager.h"
#include "game/gameplay/story/PellarisEyeSetting.h"

#include <algorithm>

namespace game {
namespace {

// Ids up to 100 are characters, higher ones stills: 100 gives the atlas "Character100", 107 gives
// "Still7".
constexpr int kStillIdBase = 100;
constexpr int kMaskedStill = 107;
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1.0f};

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Cuts the seven characters of "(Clone)" so that the result can be compared with the pattern's
// part names. A missing layer or sprite gives an empty name.
std::string SpriteNameOf(const engine::SpriteRenderer* layer) {
    if (!layer || !layer->GetSprite()) {
        return {};
    }
    std::string name = layer->GetSprite()->name;
    if (auto at = name.find("(Clone)"); at != std::string::npos) {
        name.erase(at, 7);
    }
    return name;
}

} // namespace

void CharacterGraphic::Start() {
    StartCoroutine(WaitForStore());
}

engine::Coroutine CharacterGraphic::WaitForStore() {
    while (!NuvaNuvaKunManager::Instance()->IsLoadCompleted()) {
        co_yield engine::WaitForNextFrame();
    }
}

std::string CharacterGraphic::GetSpriteAtlasName(int id) {
    return id <= kStillIdBase ? "Character" + std::to_string(id)
                              : "Still" + std::to_string(id - kStillIdBase);
}

std::shared_ptr<engine::SpriteAtlas> CharacterGraphic::GetSpriteAtlas(const std::string& name) {
    // Looks for the file first, so a missing atlas is an ordinary null result that the callers
    // handle.
    if (!engine::Resources::FindFile("SpriteAtlas/" + name, {".json"})) {
        return nullptr;
    }
    return engine::Resources::LoadAtlas("SpriteAtlas/" + name);
}

// The table is read by character id, then by pattern id. Without a list there the result is empty,
// and the callers then drop their layers.
std::vector<std::string> CharacterGraphic::PatternParts(int characterId, int patternId) {
    const auto& table = NuvaNuvaKunManager::Instance()->GetCharacterPatternJson();
    const auto& parts =
        StoryJson::Member(StoryJson::Member(table, std::to_string(characterId)), std::to_string(patternId));
    std::vector<std::string> out;
    if (!parts.is_array()) {
        return out;
    }
    for (const auto& part : parts) {
        // A non-string entry keeps its place as an empty name, so later parts stay at their
        // layer's index.
        out.push_back(part.is_string() ? StoryJson::TrimImageExtension(part.get<std::string>())
                                       : std::string());
    }
    return out;
}

// Dead handles are left out, so an index in the result may differ from the part index.
std::vector<engine::SpriteRenderer*> CharacterGraphic::Layers() const {
    std::vector<engine::SpriteRenderer*> out;
    for (const auto& layer : _spriteRenderersParts) {
        if (layer) {
            out.push_back(layer.Get());
        }
    }
    return out;
}

// For stills kCharacterOrderBase cancels out and leaves kStillOrderBase.
int CharacterGraphic::OrderBase() const {
    return (_characterId <= kStillIdBase ? 0 : kStillOrderBase - kCharacterOrderBase) + kCharacterOrderBase;
}

void CharacterGraphic::SetPatternParts(const StoryCharacterEntry& c, RendererType rendererType) {
    // A rebuild during a cross-fade would be undone by the fade's end.
    CompleteTweens();
    _rendererType = rendererType;
    // For SpriteRenderer this scale is replaced in AddCharacterParts; with UiImage the scale of 1
    // stays.
    const float scale = rendererType == RendererType::UiImage ? 1.0f : 100.0f / kUnitsPerScale;
    GetTransform().SetLocalScale({scale, scale});
    // The fields have to be set before the two calls below, which take position, effect, draw
    // order and blink table from them.
    _isGrayScale = c.grayScale;
    _position = c.position;
    _animationId = c.animation;
    _duration = c.duration;
    _characterId = c.characterId;
    _patternId = c.patternId;
    SetCharacterPosition();
    AddCharacterParts(_characterId, _patternId);
}

// Positions 1 to 3 map to x -300, 0 and 300, so 3 reads kX[2]. Other values leave x as it was; y
// is kept in either case.
void CharacterGraphic::SetCharacterPosition() {
    static constexpr float kX[] = {-300.0f, 0.0f, 300.0f};
    if (_position < 1 || _position > 3) {
        return;
    }
    engine::Transform& t = GetTransform();
    t.SetLocalPosition({kX[_position - 1], t.LocalPosition().y});
}

engine::SpriteRenderer* CharacterGraphic::MakeLayer(const std::string& name, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, GetGameObject());
    auto* layer = object->AddComponent<engine::SpriteRenderer>();
    layer->SetSortingLayerName("UI");
    layer->SetSortingOrder(order);
    return layer;
}

// Goes by the children rather than the list, so temporary cross-fade layers are removed as well.
void CharacterGraphic::DestroyAllLayers() {
    for (engine::GameObject* child : GetGameObject()->Children()) {
        engine::Destroy(child);
    }
    _spriteRenderersParts.clear();
}

// Reuses layers by index, creates missing ones and drops the surplus at the end, so a change of
// expression keeps the objects. A new base part means another figure and starts from an empty
// stack. Renderer types other than SpriteRenderer stop after the atlas and the trimming.
void CharacterGraphic::AddCharacterParts(int id, int pattern) {
    const std::string atlasName = GetSpriteAtlasName(id);
    if (_rendererType == RendererType::SpriteRenderer) {
        // The still fills the screen; a character stands a little higher and larger.
        const bool still = Contains(atlasName, "Still");
        const float scale = (still ? 114.0f : 110.0f) / kUnitsPerScale;
        const float topOffset = still ? 0.0f : 150.0f;
        engine::Transform& t = GetTransform();
        t.SetLocalScale({scale, scale});
        // x was set by SetCharacterPosition and is kept; y becomes 75 for a character, half of
        // 150, and 0 for a still.
        t.SetLocalPosition({t.LocalPosition().x, topOffset / 2.0f});
    }
    // Id 0 is a cell without a picture: nothing to load, nothing to log.
    _spriteAtlasCharacter = id > 0 ? GetSpriteAtlas(atlasName) : nullptr;
    const std::vector<std::string> parts = PatternParts(id, pattern);
    if (!_spriteAtlasCharacter && !parts.empty()) {
        engine::Log::Info("キャラパーツ作成失敗:SpriteAtlasがありません→" + atlasName);
    }
    while (_spriteRenderersParts.size() > parts.size()) {
        if (auto& last = _spriteRenderersParts.back()) {
            engine::Destroy(last->GetGameObject());
        }
        _spriteRenderersParts.pop_back();
    }
    if (_rendererType != RendererType::SpriteRenderer) {
        return;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& name = parts[i];
        // The base part is expected at the head of the pattern: DestroyAllLayers empties the list,
        // so layers made for parts before it would be lost and later ones would land at a lower
        // index.
        if (Contains(name, "_base")) {
            if (name != _strBaseImageName) {
                _strBaseImageName = name;
                _strBeforeEyeName.clear();
                DestroyAllLayers();
                // Read by SetEyeAnimation when it chooses the lead-in for an eye that does not
                // blink.
                _isResetCharacter = true;
            } else {
                _isResetCharacter = false;
            }
        }
        const int order = OrderBase() + static_cast<int>(i);
        engine::SpriteRenderer* layer = nullptr;
        if (i < _spriteRenderersParts.size() && _spriteRenderersParts[i]) {
            layer = _spriteRenderersParts[i].Get();
            layer->SetSortingOrder(order); // a cross-faded layer came back at its fade order
        } else {
            layer = MakeLayer("CharacterParts", order);
            if (i < _spriteRenderersParts.size()) {
                _spriteRenderersParts[i] = layer;
            } else {
                _spriteRenderersParts.emplace_back(layer);
            }
        }
        if (!_spriteAtlasCharacter) {
            layer->SetSprite(engine::Resources::LoadSprite("Sprites/Story/MobCharacter/" + name));
            // Stored so that a later base part of another name is seen as a change and rebuilds
            // the layers.
            _strBaseImageName = name;
        } else if (Contains(name, "_me_")) {
            StartBlink(layer, _spriteAtlasCharacter, name);
        } else {
            layer->SetSprite(_spriteAtlasCharacter->GetSprite(name));
        }
        // The colour goes first because the effect may put its own starting colour over it; with
        // no effect the gray stays.
        layer->SetColor(_isGrayScale ? kGray : engine::Color::White());
        SetEffect_Sprite(layer);
    }
}

// Ended tweens are dropped on each start, so the lists do not keep growing. Only tweens that count
// as an effect make IsEffecting true.
void CharacterGraphic::StartTween(engine::Tween tween, bool countsAsEffect) {
    auto ended = [](const engine::Tween& t) { return !t.IsActive(); };
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), ended), _tweens.end());
    _effects.erase(std::remove_if(_effects.begin(), _effects.end(), ended), _effects.end());
    _tweens.push_back(tween);
    if (countsAsEffect) {
        _effects.push_back(tween);
    }
}

bool CharacterGraphic::IsEffecting() const {
    return std::any_of(_effects.begin(), _effects.end(), [](const engine::Tween& t) { return t.IsActive(); });
}

void CharacterGraphic::CompleteTweens() {
    // A completion may start nothing new, but finishing one fade can drop
    // layers another fade holds: go on until none is left running.
    for (int round = 0; round < 4; ++round) {
        // The list is swapped out because a completion callback may call StartTween and change it
        // during the loop. Tweens added that way are picked up in the next round, up to four
        // rounds.
        std::vector<engine::Tween> running;
        running.swap(_tweens);
        bool any = false;
        for (engine::Tween& t : running) {
            if (t.IsActive()) {
                any = true;
                t.Complete();
            }
        }
        if (!any) {
            break;
        }
    }
}

// Sets a starting colour and, for the timed kinds, a linear tween over _duration. SilhouetteIn
// ends in black and SilhouetteOut goes from black to white, while SilhouetteOn and SilhouetteOff
// switch at once and leave nothing to wait for.
void CharacterGraphic::SetEffect_Sprite(engine::SpriteRenderer* layer) {
    const auto kind = static_cast<AnimationType>(_animationId);
    const float d = _duration;
    engine::Tween tween;
    switch (kind) {
    case AnimationType::None:
        return;
    case AnimationType::FadeIn:
        layer->SetColor({1, 1, 1, 0});
        tween = engine::TweenSpriteColor(layer, engine::Color::White(), d);
        break;
    case AnimationType::FadeOut:
        layer->SetColor(engine::Color::White());
        tween = engine::TweenSpriteAlpha(layer, 0.0f, d);
        break;
    case AnimationType::SilhouetteIn:
        layer->SetColor({0, 0, 0, 0});
        tween = engine::TweenSpriteAlpha(layer, 1.0f, d);
        break;
    case AnimationType::SilhouetteOut:
        layer->SetColor(engine::Color::Black());
        tween = engine::TweenSpriteColor(layer, engine::Color::White(), d);
        break;
    case AnimationType::SilhouetteOn:
        layer->SetColor(engine::Color::Black());
        return;
    case AnimationType::SilhouetteOff:
        layer->SetColor(engine::Color::White());
        return;
    case AnimationType::SilhouetteFadeOut:
        engine::TweenManager::Default().CompleteByTarget(layer);
        layer->SetColor(engine::Color::Black());
        tween = engine::TweenSpriteAlpha(layer, 0.0f, d);
        break;
    default:
        return;
    }
    engine::Log::Info("Animation ID:" + std::to_string(_animationId));
    // The tween can end after this component is gone, so the token is checked before a member is
    // touched.
    tween.SetEase(engine::Ease::Linear).OnComplete([this, token = Token()] {
        if (!token.expired()) {
            tweenAnimation = {};
        }
    });
    // Holds just the tween of the layer handled last; _effects collects those of the other layers
    // too, and IsEffecting asks that list.
    tweenAnimation = tween;
    StartTween(tween, true);
}

// Parts already showing the wanted sprite are left alone; the others get a new layer that fades in
// while the old one fades out. _characterId is not changed, so the draw order still follows the id
// of the last SetPatternParts.
void CharacterGraphic::SetPattern_Fade(int id, int pattern) {
    CompleteTweens();
    auto atlas = GetSpriteAtlas(GetSpriteAtlasName(id));
    const std::vector<std::string> parts = PatternParts(id, pattern);
    while (_spriteRenderersParts.size() > parts.size()) {
        // The whole surplus layer goes, not only its renderer.
        if (auto& last = _spriteRenderersParts.back()) {
            engine::Destroy(last->GetGameObject());
        }
        _spriteRenderersParts.pop_back();
    }
    while (_spriteRenderersParts.size() < parts.size()) {
        const int order = OrderBase() + static_cast<int>(_spriteRenderersParts.size());
        _spriteRenderersParts.emplace_back(MakeLayer("CharacterParts_AddLayer", order));
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& name = parts[i];
        engine::SpriteRenderer* now = _spriteRenderersParts[i].Get();
        if (!now || SpriteNameOf(now) == name) {
            continue;
        }
        // The new layer stays out of the list and at a fade order of its own until FinishCrossFade
        // gives it the slot.
        engine::SpriteRenderer* next =
            MakeLayer("CharacterParts_newLayer", kCrossFadeOrderBase + static_cast<int>(i));
        next->SetSprite(atlas ? atlas->GetSprite(name) : nullptr);
        if (id == kMaskedStill && Contains(SpriteNameOf(now), "atama") && next->GetSprite()) {
            // The mask sits on the old layer's object and goes away with it when the fade ends.
            auto* mask = now->GetGameObject()->GetComponent<engine::SpriteMask>();
            if (!mask) {
                mask = now->GetGameObject()->AddComponent<engine::SpriteMask>();
            }
            mask->SetSprite(next->GetSprite());
            mask->SetAlphaCutoff(1.0f);
        }
        next->SetColor({1, 1, 1, 0});
        // Not counted as an effect: the fade-out of the same length already stands for the pair.
        StartTween(engine::TweenSpriteColor(next, engine::Color::White(), kCrossFadeSeconds), false);
        // Has to come before the fade-out is created, or it would complete that tween at once.
        engine::TweenManager::Default().CompleteByTarget(now);
        engine::Handle<engine::SpriteRenderer> oldHandle(now);
        engine::Handle<engine::SpriteRenderer> nextHandle(next);
        engine::Tween fade = engine::TweenSpriteAlpha(now, 0.0f, kCrossFadeSeconds);
        fade.OnComplete([this, token = Token(), oldHandle, nextHandle] {
            if (!token.expired()) {
                FinishCrossFade(oldHandle, nextHandle);
            }
        });
        StartTween(fade, true);
    }
}

// Runs when the old layer's fade-out ends and puts the new layer in its slot. If the slot is no
// longer in the list, the new layer is destroyed so that no stray picture remains.
void CharacterGraphic::FinishCrossFade(engine::Handle<engine::SpriteRenderer> old,
                                       engine::Handle<engine::SpriteRenderer> next) {
    auto it =
        std::find_if(_spriteRenderersParts.begin(), _spriteRenderersParts.end(),
                     [&](const engine::Handle<engine::SpriteRenderer>& h) { return h.Get() == old.Get(); });
    if (it == _spriteRenderersParts.end() || !next) {
        if (next) {
            engine::Destroy(next->GetGameObject());
        }
        return;
    }
    const int index = static_cast<int>(it - _spriteRenderersParts.begin());
    next->GetGameObject()->SetSiblingIndex(index);
    next->SetSortingOrder(OrderBase() + index);
    // The fade-in is a separate tween and may not have reached its end yet.
    next->SetColor(engine::Color::White());
    if (old) {
        // The eye reference moves on before the old layer is destroyed, or it would be left
        // without a target.
        if (old.Get() == _spriteRendererEye.Get()) {
            _spriteRendererEye = next;
        }
        engine::Destroy(old->GetGameObject());
    }
    *it = next;
}

void CharacterGraphic::StartBlink(engine::SpriteRenderer* layer, std::shared_ptr<engine::SpriteAtlas> atlas,
                                  const std::string& eyeName) {
    // Ends the former blink, which could otherwise go on changing sprites, and with it any other
    // coroutine of this component.
    StopAllCoroutines();
    _blinkTask = StartCoroutine(
        SetEyeAnimation(engine::Handle<engine::SpriteRenderer>(layer), std::move(atlas), eyeName));
}

// The parameters are taken by value because the coroutine outlives the call; the shared pointer
// keeps the atlas alive. An eye that does not blink plays its lead-in and stops, a blinking one
// loops until its layer is gone or StartBlink stops it.
engine::Coroutine CharacterGraphic::SetEyeAnimation(engine::Handle<engine::SpriteRenderer> layer,
                                                    std::shared_ptr<engine::SpriteAtlas> atlas,
                                                    std::string eye) {
    const PellarisEyeSetting table(_characterId);
    _spriteRendererEye = layer;
    if (!atlas) {
        co_return;
    }
    auto middle = [&](const std::string& e) { return table.Frame(e, PellarisEyeSetting::EYEKEY_MIDDLE); };
    auto close = [&](const std::string& e) { return table.Frame(e, PellarisEyeSetting::EYEKEY_CLOSE); };
    auto show = [&](const std::string& frame) {
        if (layer) {
            layer->SetSprite(atlas->GetSprite(frame));
            _isEyeAnimation = true;
        }
    };
    std::vector<std::string> frames;
    while (true) {
        // A cross-fade destroys the old eye layer; the handle then turns null and the blink ends
        // here.
        if (!layer) {
            co_return;
        }
        // Both flags are members, so a new coroutine learns from them which kind of eye the former
        // one left.
        _isBeforeEyeSingel = _isEyeSingle;
        _isEyeSingle = !table.Blinks(eye);
        frames.clear();
        if (_isEyeSingle) {
            // These cases show the eye without a lead-in, apart from character 8 changing between
            // two different eyes that do not blink.
            if (_isResetCharacter || !_isEyeAnimation || _isBeforeEyeSingel) {
                if (_isBeforeEyeSingel && eye != _strBeforeEyeName && _characterId == 8) {
                    const PellarisEyeSetting eight(8);
                    const std::string lead = "chara8_me_01";
                    frames = {"chara8_me_04", eight.Frame(lead, PellarisEyeSetting::EYEKEY_MIDDLE),
                              lead,           lead,
                              lead,           eight.Frame(lead, PellarisEyeSetting::EYEKEY_MIDDLE)};
                }
            } else if (_characterId == 1 && eye.find("chara1_2") != std::string::npos) {
                const std::string lead = "chara1_2_me_01";
                frames = {"chara1_2_me_03", "chara1_2_me_04", close(lead), middle(lead), lead, lead, lead,
                          middle(lead)};
            } else {
                // One middle frame of the former eye leads over to the new one.
                frames.push_back(middle(_strBeforeEyeName));
            }
            frames.push_back(eye);
        } else if (_isBeforeEyeSingel) {
            frames = {middle(eye), eye};
        } else {
            if (_isEyeAnimation) {
                // Changes from one blinking eye to another: former eye middle, then closed, new
                // eye middle, then open, and a pause. On later rounds the former eye is the
                // current one, so this plays as an extra blink before the frames below.
                if (table.Blinks(_strBeforeEyeName)) {
                    show(middle(_strBeforeEyeName));
                    co_yield engine::WaitForSeconds(kBlinkFrameSeconds);
                    show(close(_strBeforeEyeName));
                    co_yield engine::WaitForSeconds(kBlinkFrameSeconds);
                    show(middle(eye));
                    co_yield engine::WaitForSeconds(kBlinkFrameSeconds);
                    show(eye);
                    co_yield engine::WaitForSeconds(kBlinkPauseSeconds);
                }
                // Together with the two frames added below this gives middle, closed, middle,
                // open; the very first showing plays only middle and open.
                frames = {middle(eye), close(eye)};
            }
            frames.push_back(middle(eye));
            frames.push_back(eye);
        }
        // Stored before the frames play, because StartBlink can stop the coroutine at a wait and
        // the next one needs to know this eye.
        _strBeforeEyeName = eye;
        for (const std::string& frame : frames) {
            // Without the layer the remaining frames pass without waiting, and a blinking eye's
            // coroutine ends at the check on top of the loop.
            if (!layer) {
                continue;
            }
            show(frame);
            co_yield engine::WaitForSeconds(kBlinkFrameSeconds);
        }
        if (_isEyeSingle) {
            co_return;
        }
        co_yield engine::WaitForSecondsRealtime(kBlinkPauseSeconds);
    }
}

} // namespace game
