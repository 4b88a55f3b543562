#include "game/gameplay/mypage/MyPage.h"

#include "game/framework/CommonManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/mypage/MyPageSnsReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

void SetLabel(engine::GameObject* button, const std::string& text) {
    engine::GameObject* label = button ? button->Find("Value") : nullptr;
    if (auto* t = label ? label->GetComponent<engine::Text>() : nullptr) {
        t->SetText(text);
    }
}

// The step as filled and empty marks: step 2 of 3 is "●●○".
std::string StepText(int step) {
    std::string text;
    for (int i = 1; i < MyPageVolume::kSteps; ++i) {
        text += i <= step ? "●" : "○";
    }
    return text;
}

} // namespace

void MyPage::BindFields(engine::FieldBinder& binder) {
    ScreenBase::BindFields(binder);
    binder.Bind("_name", _name);
    binder.Bind("_btnBgm", _btnBgm);
    binder.Bind("_btnSe", _btnSe);
    binder.Bind("_btnVoice", _btnVoice);
    binder.Bind("_btnLimeNotice", _btnLimeNotice);
    binder.Bind("_btnTwitter", _btnTwitter);
    binder.Bind("_btnFacebook", _btnFacebook);
    binder.Bind("_btnInstagram", _btnInstagram);
}

void MyPage::BindVolume(engine::GameObject* button, MyPageVolume::Channel channel) {
    if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) {
        b->OnClick().AddListener(*this, [this, channel] {
            MyPageVolume::Tap(channel);
            DrawVolumes();
        });
    }
}

void MyPage::Initialize() {
    ScreenBase::Initialize();
    if (bound_) {
        return;
    }
    bound_ = true;
    PlayerManager::NameProperty().Subscribe(*this, [this](const std::string& name) {
        if (_name) {
            _name->SetText(name);
        }
    });
    BindVolume(_btnBgm.Get(), MyPageVolume::Channel::Bgm);
    BindVolume(_btnSe.Get(), MyPageVolume::Channel::Se);
    BindVolume(_btnVoice.Get(), MyPageVolume::Channel::Voice);
    if (auto* b = _btnLimeNotice ? _btnLimeNotice->GetComponent<engine::Button>() : nullptr) {
        b->OnClick().AddListener(*this, [this] {
            CommonManager::SaveIsLocalNotice(!CommonManager::IsLocalNotice());
            DrawNotice();
        });
    }
    const std::pair<engine::GameObject*, MyPageSnsReward::Network> networks[] = {
        {_btnTwitter.Get(), MyPageSnsReward::Network::Twitter},
        {_btnFacebook.Get(), MyPageSnsReward::Network::Facebook},
        {_btnInstagram.Get(), MyPageSnsReward::Network::Instagram}};
    for (const auto& pair : networks) {
        const MyPageSnsReward::Network network = pair.second;
        if (auto* b = pair.first ? pair.first->GetComponent<engine::Button>() : nullptr) {
            b->OnClick().AddListener(*this, [this, network] {
                MyPageSnsReward::Tap(network);
                Show();
            });
        }
    }
}

void MyPage::Show() {
    ScreenBase::Show();
    DrawVolumes();
    DrawNotice();
    // The balloon of a network marks its reward still to take.
    const std::pair<engine::GameObject*, MyPageSnsReward::Network> networks[] = {
        {_btnTwitter.Get(), MyPageSnsReward::Network::Twitter},
        {_btnFacebook.Get(), MyPageSnsReward::Network::Facebook},
        {_btnInstagram.Get(), MyPageSnsReward::Network::Instagram}};
    for (const auto& [object, network] : networks) {
        if (engine::GameObject* balloon = object ? object->Find("Balloon") : nullptr) {
            balloon->SetActive(!MyPageSnsReward::IsTaken(network));
        }
    }
}

void MyPage::DrawVolumes() {
    SetLabel(_btnBgm.Get(), StepText(MyPageVolume::Step(MyPageVolume::Channel::Bgm)));
    SetLabel(_btnSe.Get(), StepText(MyPageVolume::Step(MyPageVolume::Channel::Se)));
    SetLabel(_btnVoice.Get(), StepText(MyPageVolume::Step(MyPageVolume::Channel::Voice)));
}

void MyPage::DrawNotice() {
    SetLabel(_btnLimeNotice.Get(), CommonManager::IsLocalNotice() ? "開" : "關");
}

} // namespace game
