#pragma once

#include "game/gameplay/Character.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <array>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class BaseButton;

// The voice check's panel: one character at a time with his page, and a
// button that plays a sample of his voice while the microphone mark shows.
class VoiceCheckContent : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplatePath = "Prefabs/VoiceCheckContent";
    enum class VoiceCheckButtonType { None = 0, Prev = 1, Next = 2 };
    // Voice numbers of the voice table, by character number - 1.
    static constexpr std::array<int, kCharacterCount> VoiceList = {7,   30,  67,  92,  110, 132,
                                                                   152, 162, 181, 239, 263, 285};
    // Seconds into the voice where the sample starts.
    static constexpr std::array<float, kCharacterCount> VoiceStartTimeList = {6.5f, 2.8f, 0, 0, 0, 0,
                                                                              0,    0,    0, 0, 0, 0};

    Character CurrentCharacter() const { return _currentCharacter; }
    bool IsMicShown() const;
    void SetDialog(VoiceCheckButtonType type, BaseButton* btnPrev, BaseButton* btnNext);
    void TapVoice();

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Awake() override;

private:
    void ShowMic(bool shown);

    Character _currentCharacter = Character::Chara1Quellin;
    engine::Handle<engine::Image> _imgCharacterDesc;
    engine::Handle<engine::Image> _imgCharacter;
    engine::Handle<engine::Text> _txtPage;
    engine::Handle<engine::GameObject> _transPagePoints;
    engine::Handle<engine::Button> _btnVoice;
    engine::Handle<engine::GameObject> _objMic;
};

} // namespace game
