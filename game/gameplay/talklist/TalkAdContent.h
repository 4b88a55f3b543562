#pragma once

#include "game/gameplay/talklist/TalkAdInventory.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class BaseButton;

// The house-ad row of the talk list: another app of ours with its icon,
// title and text, opened in the browser by a tap.
class TalkAdContent : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplatePath = "Prefabs/TalkAdContent";

    // A row under talkList showing one entry whose icon loaded, or null
    // (logged) when there is none to show.
    static TalkAdContent* Create(engine::GameObject* talkList);
    // Shows a newly drawn entry and places the row again; null, and the row
    // as it was, when none could be drawn.
    static TalkAdContent* ChangeAd(TalkAdContent* talkAdContent);

    void RandomSort();
    void OpenLink();

    BaseButton* BtnAdLink() const { return _btnAdLink.Get(); }
    engine::Image* ImgIcon() const { return _imgIcon.Get(); }
    std::string TextAdTitle() const;
    std::string TextAdMessage() const;
    const std::string& AdLink() const { return _adLink; }

    void BindFields(engine::FieldBinder& binder) override;

private:
    void Apply(const TalkAdInventory::Pick& pick);

    engine::Handle<BaseButton> _btnAdLink;
    engine::Handle<engine::Image> _imgIcon;
    engine::Handle<engine::Text> _txtAdTitle;
    engine::Handle<engine::Text> _txtAdMessage;
    engine::Handle<engine::Text> _txtHouseApp;
    std::string _adLink;
};

} // namespace game
