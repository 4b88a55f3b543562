#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Image;
class Text;
class GameObject;
} // namespace engine

namespace game {

class BaseButton;

// One app's block of a house ad: icon, banner, title, description, the
// "new" mark and the button that reports the tap and opens the app's link.
class HouseAdWallBlock : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplatePath = "Prefabs/HouseAdWallBlock";

    // Fills the block from an inventory entry; link is the entry's click
    // address (opened only through the link filter).
    void SetDialog(const nlohmann::json& inventory, const std::string& link, bool showNewMark);
    const std::string& Link() const { return link_; }
    BaseButton* Button() const { return _btnShop.Get(); }

    void BindFields(engine::FieldBinder& binder) override;

private:
    engine::Handle<engine::Text> _txtTitle;
    engine::Handle<engine::Text> _txtDescription;
    engine::Handle<engine::Image> _imgIcon;
    engine::Handle<engine::Image> _imgBanner;
    engine::Handle<BaseButton> _btnShop;
    engine::Handle<engine::GameObject> _txtNew;
    std::string link_;
};

} // namespace game
