/*
 * Builds a character's profile inside a dialog and answers its four buttons. CreateDialog opens
 * the dialog, puts the template in it and hands over to Init, which fills picture, texts, still
 * and favourite mark before it connects the taps. Character data and the favourite come from
 * CharacterManager, and the taps read them again instead of trusting what was drawn. Restarting
 * the chat goes through a second dialog, during which the profile is hidden and not closed, so
 * that cancelling can bring it back.
 */
#include "game/gameplay/charainfo/CharacterProfile.h"

#include "game/framework/CommonManager.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogManager.h"
#include "game/framework/FileManager.h"
#include "game/framework/StringExtension.h"
#include "game/framework/Utility.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/charainfo/ShareText.h"
#include "game/gameplay/charainfo/StillDetail.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace game {

namespace {

// Puts the values into the marks {0}, {1} and so on by position: "{0}\n{1}" with "a" and "b" gives
// "a", a line break, "b". Only the first occurrence of a mark is replaced, and a value whose mark
// is absent is dropped. Each search starts again at the beginning, so a value that itself contains
// a later mark would be filled in too.
std::string Format(std::string text, std::initializer_list<std::string> values) {
    int index = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        const auto at = text.find(mark);
        if (at != std::string::npos) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void OnTap(const engine::Handle<engine::Button>& button, engine::Component& owner,
           std::function<void()> action) {
    if (button) {
        button->OnClick().AddListener(owner, std::move(action));
    }
}

// For plain notices: the centre button closes the dialog and has no follow-up action.
void CloseOnCentre(int dialogNo) {
    DialogRequest request;
    request.dialogNo = dialogNo;
    request.center = [](const DialogCloser& close) { close(nullptr, false); };
    CommonManager::OpenDialog(request);
}

} // namespace

CharacterProfile* CharacterProfile::CreateDialog(Character character, Action retry, Action close) {
    CustomDialogManager* dialog = DialogManager::Instance()->CreateDialog(Dialog::Name::CharacterProfile);
    if (!dialog) {
        return nullptr;
    }
    if (close) {
        dialog->AddAction(nullptr, nullptr, nullptr, std::move(close));
    }
    // The base image is the preferred parent; without one the template hangs directly under the
    // dialog object.
    engine::GameObject* parent = dialog->ImgDialogBase() ? dialog->ImgDialogBase() : dialog->GetGameObject();
    engine::GameObject* object = engine::Templates::Instantiate(TemplatePath, parent);
    CharacterProfile* profile = object ? object->GetComponent<CharacterProfile>() : nullptr;
    // Covers both a template that could not be instantiated and one without the component on its
    // root object.
    if (!profile) {
        engine::Log::Error(std::string("CharacterProfile: template ") + TemplatePath + " has no profile");
        return nullptr;
    }
    profile->Init(character, std::move(retry), dialog);
    return profile;
}

// The strings are the keys the template's fields are matched by, so they must change together with
// the template. A handle left empty is tolerated, since every use in this class checks it first.
void CharacterProfile::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_imgCharacter", _imgCharacter);
    binder.Bind("_btnShare", _btnShare);
    binder.Bind("_btnStill", _btnStill);
    binder.Bind("_btnRetry", _btnRetry);
    binder.Bind("_btnFavorite", _btnFavorite);
    binder.Bind("_txtNameReading", _txtNameReading);
    binder.Bind("_txtName", _txtName);
    binder.Bind("_txtCv", _txtCv);
    binder.Bind("_txtPersonal", _txtPersonal);
    binder.Bind("_txtData", _txtData);
}

// Must run before any tap: character_, retry_ and dialog_ are set first because the setters and
// tap handlers read them.
void CharacterProfile::Init(Character character, Action retry, CustomDialogManager* dialog) {
    character_ = character;
    retry_ = std::move(retry);
    dialog_ = engine::Handle<CustomDialogManager>(dialog);
    SetPicture();
    SetTexts();
    SetStill();
    SetFavoriteLook(CharacterManager::GetFavoriteChara() == CharacterNumber(character));
    OnTap(_btnFavorite, *this, [this] { TapFavorite(); });
    OnTap(_btnRetry, *this, [this] { TapRetry(); });
    OnTap(_btnStill, *this, [this] { TapStill(); });
    OnTap(_btnShare, *this, [this] { TapShare(); });
}

void CharacterProfile::SetPicture() {
    if (!_imgCharacter) {
        return;
    }
    const int number = CharacterNumber(character_);
    Utility::SetImage(*_imgCharacter, "Sprites/Davo/Character/chara_dialog_" + std::to_string(number), true);
    // Characters 6 and 9 are moved right by kPictureShift. The shift is added to the present
    // position (x 0 becomes 50), so a second call on the same object would move the picture again.
    if (number == 6 || number == 9) {
        if (auto* rect = _imgCharacter->GetGameObject()->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vector2{kPictureShift, 0.0f});
        }
    }
}

void CharacterProfile::SetTexts() {
    const CharacterManager::Node profile = CharacterManager::GetProfileJson(character_);
    SetText(_txtNameReading, profile["reading"].AsString());
    SetText(_txtName, profile["name"].AsString());
    SetText(_txtPersonal, profile["personal"].AsString());
    SetText(_txtCv, Format("聲優: {0}", {profile["cv"].AsString()}));
    // Age, birthday, height and hobby take one line each; an empty value leaves its line blank and
    // the others keep their places.
    SetText(_txtData,
            Format("{0}\n{1}\n{2}\n{3}", {profile["age"].AsString(), profile["birthday"].AsString(),
                                          profile["height"].AsString(), profile["hobby"].AsString()}));
}

// While the date story is locked the button keeps the template's own image; it stays tappable, and
// TapStill then explains why nothing opens.
void CharacterProfile::SetStill() {
    if (!_btnStill || !CharacterManager::IsUnLockDateStory(character_)) {
        return;
    }
    if (auto* image = _btnStill->GetGameObject()->GetComponent<engine::Image>()) {
        Utility::SetImage(*image, "chara_dialog_still" + std::to_string(CharacterNumber(character_)), "Davo");
    }
}

void CharacterProfile::SetFavoriteLook(bool favourite) {
    if (!_btnFavorite) {
        return;
    }
    // Pressed once it is the favourite: the mark takes no further taps.
    _btnFavorite->SetInteractable(!favourite);
    if (auto* image = _btnFavorite->GetGameObject()->GetComponent<engine::Image>()) {
        image->SetColor(StringExtension::ToColor(favourite ? kFavoriteColor : kNotFavoriteColor));
    }
}

void CharacterProfile::TapFavorite() {
    // The favourite may already be this character; then only the look is refreshed and nothing is
    // saved.
    if (CharacterManager::GetFavoriteChara() == CharacterNumber(character_)) {
        SetFavoriteLook(true);
        return;
    }
    SetFavoriteLook(true);
    CharacterManager::SaveFavoriteChara(character_);
}

void CharacterProfile::ShowDialog(bool shown) {
    if (CustomDialogManager* dialog = dialog_.Get()) {
        dialog->GetGameObject()->SetActive(shown);
    }
}

void CharacterProfile::TapRetry() {
    if (!PlayerManager::IsTutorialFinish()) {
        CloseOnCentre(static_cast<int>(Dialog::Name::TutorialNotComplete));
        return;
    }
    ShowDialog(false);
    // The dialog's callbacks run later, when the profile may be gone, so they hold a handle and
    // test it instead of capturing this.
    engine::Handle<CharacterProfile> self(this);
    DialogRequest request;
    request.dialogNo = static_cast<int>(Dialog::Name::ResetRetry);
    request.left = [self](const DialogCloser& close) {
        close(
            [self] {
                if (self) {
                    self->ShowDialog(true);
                }
            },
            false);
    };
    request.right = [self](const DialogCloser& close) {
        close(
            [self] {
                if (!self) {
                    return;
                }
                // Copied out before the dialog is hidden, so the action can still be called even
                // if hiding takes this component with it.
                Action retry = self->retry_;
                if (CustomDialogManager* dialog = self->dialog_.Get()) {
                    // Undoes the ShowDialog(false) from above, so that HideDialog works on an
                    // active object.
                    dialog->GetGameObject()->SetActive(true);
                    dialog->HideDialog();
                }
                if (retry) {
                    retry();
                }
            },
            false);
    };
    CommonManager::OpenDialog(request);
}

void CharacterProfile::TapStill() {
    if (!CharacterManager::IsUnLockDateStory(character_)) {
        CloseOnCentre(static_cast<int>(Dialog::Name::CharacterProfileNoStill));
        return;
    }
    StillDetail::Create(CharacterNumber(character_));
}

void CharacterProfile::TapShare() {
    const int number = CharacterNumber(character_);
    const std::string text = ShareText::Profile(character_, CommonManager::GetStoreUrlProfile());
    engine::Log::Info("シェアテキスト:" + text);
    auto picture = FileManager::Instance()->GetSpriteFromFile(
        "Sprites/Share/" + ShareText::PictureName("profile", number), 0.5f, 0.5f);
    CommonManager::ShareToSNS(
        text, picture,
        [number] {
            GameServices::Get<IAnalyticsDispatch>().Send("Share", {{"content", "Friend"}, {"value", number}});
        },
        nullptr);
}

} // namespace game
