#pragma once

#include "game/gameplay/mypage/MyPageSnsReward.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseButton;

// The body of the official social pages' dialog: one button per network,
// each with a balloon while its one-time candy is still to take.
class MyPageSns : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/MyPage/MyPageSns";

    // Opens the dialog with this body; null when it could not open.
    static MyPageSns* CreateDialog();

    bool IsGetReward(MyPageSnsReward::Network network) const;
    BaseButton* Button(MyPageSnsReward::Network network) const;
    engine::GameObject* Balloon(MyPageSnsReward::Network network) const;

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Tap(MyPageSnsReward::Network network);

    engine::Handle<BaseButton> _btnTwitter, _btnFacebook, _btnInstagram;
    engine::Handle<engine::GameObject> _balloonTwitter, _balloonFacebook, _balloonInstagram;
    bool _isGetTwitterReward = false;
    bool _isGetFacebookReward = false;
    bool _isGetInstagramReward = false;
};

} // namespace game
