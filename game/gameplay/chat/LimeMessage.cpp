/*
 * Fills one chat bubble and sizes the row to its content. A bubble shows text or a picture:
 * SetTxtMessage turns the balloon on and the thumbnail off, SetImgMessage turns the balloon off,
 * and both finish in FitHeight, which hands the row height to the list layout. Name, icon and
 * thumbnail are used if bound, so one class serves his bubbles and the player's.
 */
#include "game/gameplay/chat/LimeMessage.h"

#include "game/gameplay/chat/ChatPictures.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {

namespace {

// Text() returns a reference, so its fallback has to outlive the call; a local string would
// dangle.
const std::string kEmpty;

} // namespace

void LimeMessage::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_btnIcon", _btnIcon, false);
    binder.Bind("_btnThumbnail", _btnThumbnail, false);
    binder.Bind("_txtName", _txtName, false);
    binder.Bind("_txtMessage", _txtMessage);
    binder.Bind("_objBalloon", _objBalloon);
    binder.Value("_nameHeight", _nameHeight);
}

void LimeMessage::SetInfo(const std::string& name, std::shared_ptr<engine::Sprite> icon) {
    if (engine::Text* text = _txtName.Get()) {
        text->SetText(name);
    }
    if (engine::Button* button = _btnIcon.Get()) {
        if (auto* image = button->GetGameObject()->GetComponent<engine::Image>()) {
            image->SetSprite(std::move(icon));
        }
    }
}

void LimeMessage::SetTxtMessage(const std::string& text) {
    engine::Text* label = _txtMessage.Get();
    engine::GameObject* balloon = _objBalloon.Get();
    if (!label || !balloon) {
        return;
    }
    balloon->SetActive(true);
    if (engine::Button* thumb = _btnThumbnail.Get()) {
        thumb->GetGameObject()->SetActive(false);
    }
    engine::RectTransform* labelRect = engine::RectTransform::Of(label->GetGameObject());
    const float maxText = MaxBalloonWidth - BalloonPadding;
    labelRect->SetSizeDelta({maxText, 10.0f});
    label->SetText(text);
    // The width is settled before the height, because the line breaks depend on it. A preferred
    // width of 300 gives a label of 302 and a balloon of 358; long text is capped at 644 before
    // the 2 units of slack.
    const float width = std::min(maxText, std::max(label->PreferredWidth(), 40.0f)) + 2.0f;
    labelRect->SetSizeDelta({width, 10.0f});
    // The lower bound keeps one line of height for very short text: a font size of 30 gives at
    // least 36, and the balloon adds 39.2 to that.
    const float height = std::max(label->PreferredHeight(), static_cast<float>(label->FontSize()) * 1.2f);
    labelRect->SetSizeDelta({width, height});
    engine::RectTransform::Of(balloon)->SetSizeDelta(
        {width + BalloonPadding, height + BalloonPadding * 0.7f});
    FitHeight(height + BalloonPadding * 0.7f);
}

bool LimeMessage::SetImgMessage(int num, std::function<void()> action) {
    if (engine::GameObject* balloon = _objBalloon.Get()) {
        balloon->SetActive(false);
    }
    engine::Button* thumb = _btnThumbnail.Get();
    std::shared_ptr<engine::Sprite> sprite = ChatPictures::Thumb(num);
    // Without a sprite or a thumbnail the row shows neither balloon nor picture and takes a fixed
    // content height.
    if (!thumb || !sprite) {
        if (thumb) {
            thumb->GetGameObject()->SetActive(false);
        }
        FitHeight(60.0f);
        return false;
    }
    thumb->GetGameObject()->SetActive(true);
    if (auto* image = thumb->GetGameObject()->GetComponent<engine::Image>()) {
        image->SetSprite(std::move(sprite));
    }
    // Clearing first makes a second call replace the tap action instead of adding another one.
    // With a null action the picture does not react to taps.
    thumb->OnClick().RemoveAllListeners();
    if (action) {
        thumb->OnClick().AddListener(*this, std::move(action));
    }
    FitHeight(engine::RectTransform::Of(thumb->GetGameObject())->SizeDelta().y);
    return true;
}

const std::string& LimeMessage::Text() const {
    const engine::Text* label = _txtMessage.Get();
    return label ? label->GetText() : kEmpty;
}

bool LimeMessage::IsPicture() const {
    // The thumbnail's own active flag is the record of what is shown, so no extra field has to be
    // kept in step with it.
    const engine::Button* thumb = _btnThumbnail.Get();
    return thumb && thumb->GetGameObject()->ActiveSelf();
}

void LimeMessage::FitHeight(float contentHeight) {
    // With no name height, a content of 75.2 gives 91.2 and is raised to 120, while a content of
    // 200 gives 216.
    const float height = std::max(contentHeight + _nameHeight + 16.0f, 120.0f);
    if (auto* element = GetGameObject()->GetComponent<engine::LayoutElement>()) {
        element->preferredHeight = height;
        element->minHeight = height;
    }
    engine::RectTransform* rect = engine::RectTransform::Of(GetGameObject());
    rect->SetSizeDelta({rect->SizeDelta().x, height});
}

} // namespace game
