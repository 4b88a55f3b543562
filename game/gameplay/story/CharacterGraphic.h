#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/story/StoryCharacterEntry.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SpriteAtlas;
class SpriteRenderer;
} // namespace engine

namespace game {

// The story's character (or full-screen still) as a stack of sprite layers,
// one per part of the pattern table "conf_character": rebuilt per cell,
// placed left, centre or right, dimmed, animated in or out, cross-faded
// part by part, and with blinking eyes.
class CharacterGraphic : public engine::Component {
public:
    enum class RendererType { SpriteRenderer = 0, UiImage = 1 };
    enum class AnimationType {
        None = 0,
        FadeIn = 1,
        FadeOut = 2,
        SilhouetteIn = 3,
        SilhouetteOut = 4,
        SilhouetteOn = 5,
        SilhouetteOff = 6,
        SilhouetteFadeOut = 7,
    };

    // Sprite layers are laid out at 100 units per sprite pixel scale: a
    // scale of 100 draws a sprite at its own pixel size.
    static constexpr float kUnitsPerScale = 100.0f;
    static constexpr float kCrossFadeSeconds = 0.8f;
    static constexpr float kBlinkFrameSeconds = 0.08f;
    static constexpr float kBlinkPauseSeconds = 2.0f;

    void SetPatternParts(const StoryCharacterEntry& character, RendererType rendererType);
    void SetPattern_Fade(int characterId, int patternId);
    void AddCharacterParts(int characterId, int patternId);
    void SetCharacterPosition();
    void SetEffect_Sprite(engine::SpriteRenderer* layer);

    int PartsCount() const { return static_cast<int>(_spriteRenderersParts.size()); }
    bool IsEffecting() const;
    // Jumps this picture's running animations and cross-fades to their end.
    void CompleteTweens();

    static std::string GetSpriteAtlasName(int id);
    static std::shared_ptr<engine::SpriteAtlas> GetSpriteAtlas(const std::string& name);

    // The layers in drawing order (tests, the story player's still check).
    std::vector<engine::SpriteRenderer*> Layers() const;
    const std::string& BaseImageName() const { return _strBaseImageName; }
    bool IsResetCharacter() const { return _isResetCharacter; }
    bool IsEyeAnimation() const { return _isEyeAnimation; }
    int CharacterId() const { return _characterId; }
    int PatternId() const { return _patternId; }
    // The parts of a pattern (empty when the table has none).
    static std::vector<std::string> PatternParts(int characterId, int patternId);

protected:
    void Start() override;

private:
    static constexpr int kCharacterOrderBase = 4;
    static constexpr int kStillOrderBase = 64;
    static constexpr int kCrossFadeOrderBase = 70;

    int OrderBase() const;
    engine::SpriteRenderer* MakeLayer(const std::string& name, int order);
    void DestroyAllLayers();
    void StartTween(engine::Tween tween, bool countsAsEffect);
    void StartBlink(engine::SpriteRenderer* layer, std::shared_ptr<engine::SpriteAtlas> atlas,
                    const std::string& eyeName);
    engine::Coroutine SetEyeAnimation(engine::Handle<engine::SpriteRenderer> layer,
                                      std::shared_ptr<engine::SpriteAtlas> atlas, std::string eyeName);
    engine::Coroutine WaitForStore();
    void FinishCrossFade(engine::Handle<engine::SpriteRenderer> old,
                         engine::Handle<engine::SpriteRenderer> next);

    RendererType _rendererType = RendererType::SpriteRenderer;
    std::vector<engine::Handle<engine::SpriteRenderer>> _spriteRenderersParts;
    std::string _strBaseImageName;
    std::shared_ptr<engine::SpriteAtlas> _spriteAtlasCharacter;
    bool _isResetCharacter = false;
    bool _isGrayScale = false;
    int _position = 2;
    int _animationId = 0;
    float _duration = 0.5f;
    int _characterId = 0;
    int _patternId = 0;
    // Animations and cross-fades; the story's auto-advance waits while one runs.
    std::vector<engine::Tween> _effects;
    bool _isEyeAnimation = false;
    bool _isEyeSingle = false;
    bool _isBeforeEyeSingel = false;
    std::string _strBeforeEyeName;
    engine::Handle<engine::SpriteRenderer> _spriteRendererEye;
    engine::CoroutineId _blinkTask{};
    // Every tween this picture started, so completing stays within it.
    std::vector<engine::Tween> _tweens;
    engine::Tween tweenAnimation;
};

} // namespace game
