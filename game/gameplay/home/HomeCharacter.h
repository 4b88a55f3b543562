#pragma once

#include "game/gameplay/Character.h"
#include "game/gameplay/CharacterState.h"
#include "game/gameplay/TalkState.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
} // namespace engine

namespace game {

class BaseButton;

// One character's tile on the home screen: his photo or lock, the new-message
// icon, the hearts sent since his last reply and the favourite mark. Its
// parts are found by name below the tile.
class HomeCharacter : public engine::Component {
public:
    static constexpr int kHeartIcons = 9;
    static constexpr double kTapSpanMs = 100.0;

    void Setup(Character character);
    Character GetCharacter() const { return _character; }
    void OnTap(std::function<void(Character)> action);
    void SetCharaState(CharacterState state);
    void SetTalkState(TalkState state);
    void UpdateHeart(int count);
    void UpdateFavorite(bool fav);
    void Shake();
    bool IsShaking() const { return _isShake; }
    // How many heart icons are lit now.
    int LitHearts() const;

private:
    void SetAlpha(engine::Image* image, float alpha);
    void SetHeartIcon(int index, bool on);

    Character _character = Character::Chara1Quellin;
    engine::Handle<BaseButton> _btnCharacter;
    engine::Handle<engine::Image> _imgPhoto;
    engine::Handle<engine::Image> _imgCommingSoon;
    engine::Handle<engine::Image> _imgMessageIcon;
    engine::Handle<engine::GameObject> _objMessageIcon;
    engine::Handle<engine::GameObject> _objHearts;
    std::vector<engine::Handle<engine::Image>> _imgHearts;
    engine::Handle<engine::GameObject> _objChara;
    engine::Handle<engine::RectTransform> _transFavoriteIcon;
    int _tempHeartCount = 0;
    bool _isShake = false;
};

} // namespace game
