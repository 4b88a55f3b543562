#pragma once

#include "game/framework/ScreenBase.h"
#include "game/gameplay/mypage/MyPageVolume.h"

#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

// My Page: the nickname, the three volume buttons that step through the
// volume levels, the local-notification switch and the official social
// pages with their one-time candy.
class MyPage : public ScreenBase {
public:
    void Initialize() override;
    void Show() override;
    void BindFields(engine::FieldBinder& binder) override;

private:
    void DrawVolumes();
    void DrawNotice();
    void BindVolume(engine::GameObject* button, MyPageVolume::Channel channel);

    engine::Handle<engine::Text> _name;
    engine::Handle<engine::GameObject> _btnBgm, _btnSe, _btnVoice, _btnLimeNotice;
    engine::Handle<engine::GameObject> _btnTwitter, _btnFacebook, _btnInstagram;
    bool bound_ = false;
};

} // namespace game
