#pragma once

#include "game/gameplay/Character.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

class CustomDialogManager;

// A character's profile dialog (dialog 44 with the template inside its base
// image): picture, name and data, the favourite mark, sharing, his still
// (once his date story is unlocked) and the restart of his chat.
//
//   CharacterProfile::CreateDialog(character, [character] { FriendStories::TalkReset(character); }, nullptr);
class CharacterProfile : public engine::Component, public engine::TemplateBindable {
public:
    using Action = std::function<void()>;
    static constexpr const char* TemplatePath = "Prefabs/CharacterProfileDialog";
    static constexpr const char* kFavoriteColor = "#E9A535";
    static constexpr const char* kNotFavoriteColor = "#AFA7A7";
    static constexpr float kPictureShift = 50.0f;

    // retry runs after a confirmed restart, close with the dialog's close
    // button; either may be empty. Null when the dialog cannot be opened.
    static CharacterProfile* CreateDialog(Character character, Action retry, Action close);

    Character GetCharacter() const { return character_; }
    CustomDialogManager* Dialog() const { return dialog_.Get(); }

    void TapFavorite();
    void TapRetry();
    void TapStill();
    void TapShare();

    void BindFields(engine::FieldBinder& binder) override;

private:
    void Init(Character character, Action retry, CustomDialogManager* dialog);
    void SetTexts();
    void SetPicture();
    void SetStill();
    void SetFavoriteLook(bool favourite);
    void ShowDialog(bool shown);

    engine::Handle<engine::Image> _imgCharacter;
    engine::Handle<engine::Button> _btnShare;
    engine::Handle<engine::Button> _btnStill;
    engine::Handle<engine::Button> _btnRetry;
    engine::Handle<engine::Button> _btnFavorite;
    engine::Handle<engine::Text> _txtNameReading;
    engine::Handle<engine::Text> _txtName;
    engine::Handle<engine::Text> _txtCv;
    engine::Handle<engine::Text> _txtPersonal;
    engine::Handle<engine::Text> _txtData;

    Character character_ = Character::Chara1Quellin;
    Action retry_;
    engine::Handle<CustomDialogManager> dialog_;
};

} // namespace game
