/*
 * Fills one house-ad block from a backend entry and wires its shop button. BindFields ties the
 * template's parts to handles; SetDialog then writes the texts, pictures and mark and stores the
 * link for the tap. Each handle is checked before use, so a template that lacks a part still shows
 * the others.
 */
#include "game/monetisation/housead/HouseAdWallBlock.h"

#include "game/framework/BaseButton.h"
#include "game/framework/FileManager.h"
#include "game/framework/ScreenState.h"
#include "game/monetisation/AnalyzeSendManager.h"

#include "platform/Services.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

void SetPicture(engine::Image* image, const std::string& name) {
    if (!image) {
        return;
    }
    image->SetSprite(FileManager::Instance()->GetSpriteFromFile(name, 0.5f, 0.5f));
    image->SetColor(engine::Color::White());
}

} // namespace

void HouseAdWallBlock::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_txtTitle", _txtTitle);
    binder.Bind("_txtDescription", _txtDescription);
    binder.Bind("_imgIcon", _imgIcon);
    binder.Bind("_imgBanner", _imgBanner);
    binder.Bind("_btnShop", _btnShop);
    binder.Bind("_txtNew", _txtNew);
}

void HouseAdWallBlock::SetDialog(const nlohmann::json& inventory, const std::string& link, bool showNewMark) {
    if (engine::Text* title = _txtTitle.Get()) {
        // A missing key gives an empty text, but a key that holds null or a number makes value()
        // throw a type_error.
        title->SetText(inventory.value("pr_title", std::string()));
    }
    if (engine::Text* description = _txtDescription.Get()) {
        description->SetText(inventory.value("pr_description", std::string()));
    }
    SetPicture(_imgIcon.Get(), inventory.value("icon_img_name", std::string()));
    SetPicture(_imgBanner.Get(), inventory.value("banner_img_name", std::string()));
    link_ = link;
    if (engine::GameObject* mark = _txtNew.Get()) {
        mark->SetActive(showNewMark);
    }
    if (BaseButton* button = _btnShop.Get()) {
        button->OnClick(
            [this] {
                // link_ is read at the tap, not copied into the handler, so the report and the
                // opened address both follow the latest SetDialog.
                AnalyzeSendManager::SendTapHouseAd(ScreenState::Home, link_);
                platform::Services::Intents().OpenLink(link_);
            },
            100);
    }
}

} // namespace game
