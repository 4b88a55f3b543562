/*
 * Builds the dialog body that links to the social pages and keeps its balloons in step with the
 * rewards. CreateDialog hangs the prefab in a freshly opened dialog; Awake then copies the taken
 * state of the networks into local flags and sets the balloons from them, and Start wires the
 * buttons to Tap. Tap leaves the reward itself to MyPageSnsReward and changes the flag and balloon
 * here only when that call says the reward was just taken.
 */
#include "game/gameplay/mypage/MyPageSns.h"

#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"

namespace game {
namespace {

using Network = MyPageSnsReward::Network;
constexpr Network kNetworks[] = {Network::Twitter, Network::Facebook, Network::Instagram};

} // namespace

MyPageSns* MyPageSns::CreateDialog() {
    MyPageSns* body = nullptr;
    CommonManager::DialogRequest request;
    request.dialogNo = static_cast<int>(Dialog::Name::OfficialSNS);
    // The callback writes through a reference to the local body, so it may run only while this
    // function is still on the stack. If it does not run or the prefab fails to load, body stays
    // null and the caller gets null.
    request.customize = [&body](DialogManager& dialog) {
        // Without a dialog base picture the body hangs directly under the dialog's own object.
        engine::GameObject* parent = dialog.ImgDialogBase() ? dialog.ImgDialogBase() : dialog.GetGameObject();
        if (engine::GameObject* object = engine::Templates::Instantiate(kTemplate, parent)) {
            body = object->GetComponent<MyPageSns>();
        }
    };
    CommonManager::OpenDialog(request);
    return body;
}

void MyPageSns::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_btnTwitter", _btnTwitter);
    binder.Bind("_balloonTwitter", _balloonTwitter);
    binder.Bind("_btnFacebook", _btnFacebook);
    binder.Bind("_balloonFacebook", _balloonFacebook);
    binder.Bind("_btnInstagram", _btnInstagram);
    binder.Bind("_balloonInstagram", _balloonInstagram);
}

bool MyPageSns::IsGetReward(Network network) const {
    switch (network) {
    case Network::Twitter:
        return _isGetTwitterReward;
    case Network::Facebook:
        return _isGetFacebookReward;
    case Network::Instagram:
        return _isGetInstagramReward;
    }
    // A value outside the enum counts as already rewarded, so it would show no balloon.
    return true;
}

BaseButton* MyPageSns::Button(Network network) const {
    switch (network) {
    case Network::Twitter:
        return _btnTwitter.Get();
    case Network::Facebook:
        return _btnFacebook.Get();
    case Network::Instagram:
        return _btnInstagram.Get();
    }
    return nullptr;
}

engine::GameObject* MyPageSns::Balloon(Network network) const {
    switch (network) {
    case Network::Twitter:
        return _balloonTwitter.Get();
    case Network::Facebook:
        return _balloonFacebook.Get();
    case Network::Instagram:
        return _balloonInstagram.Get();
    }
    return nullptr;
}

void MyPageSns::Awake() {
    _isGetTwitterReward = MyPageSnsReward::IsTaken(Network::Twitter);
    _isGetFacebookReward = MyPageSnsReward::IsTaken(Network::Facebook);
    _isGetInstagramReward = MyPageSnsReward::IsTaken(Network::Instagram);
    // The flags must be filled before this loop, because IsGetReward reads them and not the stored
    // state.
    for (Network network : kNetworks) {
        if (engine::GameObject* balloon = Balloon(network)) {
            balloon->SetActive(!IsGetReward(network));
        }
    }
}

void MyPageSns::Start() {
    for (Network network : kNetworks) {
        if (BaseButton* button = Button(network)) {
            button->OnClick([this, network] { Tap(network); }, 100);
        }
    }
}

void MyPageSns::Tap(Network network) {
    // The reward, its events, the badges and the page itself.
    if (MyPageSnsReward::Tap(network)) {
        if (engine::GameObject* balloon = Balloon(network)) {
            balloon->SetActive(false);
        }
        switch (network) {
        case Network::Twitter:
            _isGetTwitterReward = true;
            break;
        case Network::Facebook:
            _isGetFacebookReward = true;
            break;
        case Network::Instagram:
            _isGetInstagramReward = true;
            break;
        }
    }
}

} // namespace game
