/*
 * Paints one home tile from values handed in by the screen. Setup must run first, since it stores
 * the character and finds the parts by name; a part that is missing leaves an empty handle, which
 * the setters skip. Character state decides visibility and photo, talk state chooses between
 * hearts, message icon and the finished figure, and the heart count colours the icons. The shake
 * is a chain of tweens guarded by a flag.
 */
#include "game/gameplay/home/HomeCharacter.h"

#include "game/framework/BaseButton.h"
#include "game/framework/Utility.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// LitHearts compares icon colours with this exact value, so an icon lit in another shade would not
// be counted.
const engine::Color kHeartOn{1.0f, 0.36f, 0.54f, 1.0f};
const engine::Color kHeartOff{0.85f, 0.79f, 0.81f, 1.0f};

// Gives an empty handle when either the child or its component is missing, so Setup works with an
// incomplete template.
template <typename T> engine::Handle<T> Part(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root->Find(path);
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

} // namespace

void HomeCharacter::Setup(Character character) {
    _character = character;
    engine::GameObject* root = GetGameObject();
    _btnCharacter = engine::Handle<BaseButton>(root->GetComponent<BaseButton>());
    _imgPhoto = Part<engine::Image>(root, "Photo");
    _imgCommingSoon = Part<engine::Image>(root, "CommingSoon");
    _objMessageIcon = engine::Handle<engine::GameObject>(root->Find("MessageIcon"));
    _imgMessageIcon = Part<engine::Image>(root, "MessageIcon");
    _objHearts = engine::Handle<engine::GameObject>(root->Find("Hearts"));
    // Emptied first, so that a repeated Setup does not append a second set of icons.
    _imgHearts.clear();
    for (int i = 0; i < kHeartIcons; ++i) {
        // The children are numbered from 1: index 0 is Hearts/Heart1 and index 8 is Hearts/Heart9.
        // Nine icons are enough, because the tenth heart brings the reply and resets the count.
        _imgHearts.push_back(Part<engine::Image>(root, ("Hearts/Heart" + std::to_string(i + 1)).c_str()));
    }
    _objChara = engine::Handle<engine::GameObject>(root->Find("Chara"));
    if (engine::GameObject* favorite = root->Find("Favorite")) {
        _transFavoriteIcon = engine::Handle<engine::RectTransform>(engine::RectTransform::Of(favorite));
    }
}

void HomeCharacter::OnTap(std::function<void(Character)> action) {
    // The button comes from Setup; called before it, or on a tile without a button, this drops the
    // action.
    if (!_btnCharacter) {
        return;
    }
    _btnCharacter->OnClick(
        [this, action = std::move(action)] {
            if (action) {
                action(_character);
            }
        },
        kTapSpanMs);
}

void HomeCharacter::SetAlpha(engine::Image* image, float alpha) {
    if (image) {
        engine::Color c = image->GetColor();
        c.a = alpha;
        image->SetColor(c);
    }
}

void HomeCharacter::SetCharaState(CharacterState state) {
    const int number = CharacterNumber(_character);
    switch (state) {
    case CharacterState::None:
    case CharacterState::Hidden:
        GetGameObject()->SetActive(false);
        SetAlpha(_imgMessageIcon.Get(), 0.0f);
        return;
    case CharacterState::Lock:
    case CharacterState::CommingSoon:
        GetGameObject()->SetActive(true);
        // Alpha and the active flag are used separately: this method sets the icon's alpha while
        // SetTalkState switches its object, so a locked character shows no message icon even when
        // the talk state turns it on.
        SetAlpha(_imgMessageIcon.Get(), 0.0f);
        SetAlpha(_imgCommingSoon.Get(), state == CharacterState::CommingSoon ? 1.0f : 0.0f);
        if (_imgCommingSoon) {
            _imgCommingSoon->GetGameObject()->SetActive(state == CharacterState::CommingSoon);
        }
        if (_imgPhoto) {
            // Character 3 gets chara_lock_3 here and chara_on_3 once unlocked.
            Utility::SetImage(*_imgPhoto, "chara_lock_" + std::to_string(number), "Home");
        }
        return;
    case CharacterState::Unlock:
        GetGameObject()->SetActive(true);
        SetAlpha(_imgMessageIcon.Get(), 1.0f);
        SetAlpha(_imgCommingSoon.Get(), 0.0f);
        if (_imgCommingSoon) {
            _imgCommingSoon->GetGameObject()->SetActive(false);
        }
        if (_imgPhoto) {
            Utility::SetImage(*_imgPhoto, "chara_on_" + std::to_string(number), "Home");
        }
        return;
    }
}

void HomeCharacter::SetTalkState(TalkState state) {
    auto show = [](const engine::Handle<engine::GameObject>& object, bool on) {
        if (object) {
            object->SetActive(on);
        }
    };
    auto favoriteY = [this](float y) {
        if (_transFavoriteIcon) {
            _transFavoriteIcon->SetAnchoredPosition({_transFavoriteIcon->AnchoredPosition().x, y});
        }
    };
    // Send and DateEnd set photo, figure and favourite mark to opposite values, so each undoes the
    // other. Wait and the bad ends leave those three as they were.
    switch (state) {
    case TalkState::Wait:
        show(_objHearts, true);
        show(_objMessageIcon, false);
        break;
    case TalkState::Send:
        SetAlpha(_imgPhoto.Get(), 1.0f);
        show(_objHearts, false);
        show(_objMessageIcon, true);
        show(_objChara, false);
        favoriteY(100.0f);
        break;
    case TalkState::BadEnd1:
    case TalkState::BadEnd2:
        show(_objHearts, false);
        show(_objMessageIcon, false);
        break;
    case TalkState::DateEnd:
        SetAlpha(_imgPhoto.Get(), 0.0f);
        show(_objHearts, false);
        show(_objMessageIcon, false);
        show(_objChara, true);
        favoriteY(-120.0f);
        break;
    default:
        break;
    }
}

void HomeCharacter::SetHeartIcon(int index, bool on) {
    if (index >= 0 && index < static_cast<int>(_imgHearts.size()) && _imgHearts[index]) {
        _imgHearts[index]->SetColor(on ? kHeartOn : kHeartOff);
    }
}

void HomeCharacter::UpdateHeart(int count) {
    // Every icon is drawn again, so no icon keeps a stale state after a jump.
    for (int i = 0; i < static_cast<int>(_imgHearts.size()); ++i) {
        // The count is compared with an index from 0: a count of 3 lights icons 0, 1 and 2, and 0
        // darkens the whole row.
        SetHeartIcon(i, i < count);
    }
    _tempHeartCount = count;
}

int HomeCharacter::LitHearts() const {
    int lit = 0;
    for (const auto& heart : _imgHearts) {
        // Read back from the icons and not from the last count, so a missing icon is left out: a
        // count of 5 with one of the first five icons missing gives 4.
        lit += heart && heart->GetColor() == kHeartOn ? 1 : 0;
    }
    return lit;
}

void HomeCharacter::UpdateFavorite(bool fav) {
    if (_transFavoriteIcon) {
        _transFavoriteIcon->GetGameObject()->SetActive(fav);
    }
}

void HomeCharacter::Shake() {
    // A tap during a shake is ignored. Otherwise z0 would be read in mid-swing and the figure
    // would come to rest tilted.
    if (_isShake || !_objChara) {
        return;
    }
    _isShake = true;
    engine::Transform& figure = _objChara->GetTransform();
    const float z0 = figure.LocalRotation();
    engine::Handle<engine::GameObject> chara = _objChara;
    auto rotate = [chara](float z) {
        if (chara) {
            chara->GetTransform().SetLocalRotation(z);
        }
    };
    struct Leg {
        float to;
        float seconds;
        engine::Ease ease;
    };
    // The swings shrink around the starting angle and end exactly on it: from 0 the targets are 5,
    // -3.75, 2.75, -1.75, 0.75 and 0, in about 2.03 seconds altogether.
    const Leg legs[] = {
        {z0 + 5.0f, 0.16f, engine::Ease::OutSine},   {z0 - 3.75f, 0.4f, engine::Ease::InOutSine},
        {z0 + 2.75f, 0.4f, engine::Ease::InOutSine}, {z0 - 1.75f, 0.4f, engine::Ease::InOutSine},
        {z0 + 0.75f, 0.4f, engine::Ease::InOutSine}, {z0, 4.0f / 15.0f, engine::Ease::InOutSine}};
    engine::Sequence sequence = engine::TweenManager::Default().CreateSequence(*this);
    float from = z0;
    for (const Leg& leg : legs) {
        sequence.Append(engine::TweenManager::Default()
                            .Float(*this, from, leg.to, leg.seconds, rotate)
                            .SetEase(leg.ease));
        // The tweens are all created before the first one plays, so each start angle is taken from
        // the previous target and not from the figure.
        from = leg.to;
    }
    // Runs after the last leg and allows the next shake.
    sequence.AppendCallback([this] { _isShake = false; });
}

} // namespace game
