#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

namespace game {

class BaseButton;

// My Page's banner of another app of the maker: one entry of the backend's
// Wall placement whose banner picture loads, its title and message; a tap
// reports it and opens its click address through the link filter.
class MyPageHouseAd : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/MyPage/MyPageHouseAd";

    struct Pick {
        nlohmann::json entry;
        std::shared_ptr<engine::Sprite> banner;
    };
    // The Wall placement's data (null when none) and the click address of an entry.
    struct Source {
        std::function<const nlohmann::json*()> wall;
        std::function<std::string(const nlohmann::json& entry)> link;
    };
    using SpriteLoader = std::function<std::shared_ptr<engine::Sprite>(const std::string& name)>;
    // Default: the backend client's house-ad data and the downloaded pictures.
    static void SetSource(Source source);
    static void SetSpriteLoader(SpriteLoader loader);

    // Fills the house-ad block: the heading and one banner in container, or
    // the whole block (the heading's parent) hidden when nothing is picked.
    static MyPageHouseAd* Create(engine::Text* headTitle, engine::GameObject* container);
    // One entry drawn at random, kept only when its banner (a plain file
    // name) loads; nothing (logged) for no group, an empty list or no picture.
    static std::optional<Pick> GetAdInventory(const nlohmann::json* adInventorys);

    engine::Handle<BaseButton> BtnAdLink() const { return _btnAdLink; }
    engine::Image* ImgBanner() const { return _imgBanner.Get(); }
    std::string TextAdTitle() const;
    void SetTextAdTitle(const std::string& text);
    std::string TextAdMessage() const;
    void SetTextAdMessage(const std::string& text);
    const std::string& AdLink() const { return _adLink; }

    void BindFields(engine::FieldBinder& binder) override;

private:
    void OpenLink();

    engine::Handle<BaseButton> _btnAdLink;
    engine::Handle<engine::Image> _imgBanner;
    engine::Handle<engine::Text> _txtAdTitle, _txtAdMessage;
    std::string _adLink;
};

} // namespace game
