/*
 * Wires the buttons, counters and badges of the page to the managers that own the data. Initialize
 * does this once per page: taps call into a manager or open a dialog, while subscriptions push
 * later changes back into the texts and badges. Values without a subscription, such as volumes,
 * the notice switch and the cleared quests, are read again on each Show. The page keeps no copy of
 * the settings; its draw methods ask the managers each time.
 */
#include "game/gameplay/mypage/MyPage.h"

#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/framework/Dialog.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/Utility.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/mypage/MyPageHouseAd.h"
#include "game/gameplay/mypage/MyPageSns.h"
#include "game/gameplay/quest/QuestManager.h"

#include "platform/Services.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

namespace game {
namespace {

constexpr double kTapSpan = 100.0;
constexpr float kQuestSlide = 0.4f;
constexpr const char* kNoticeOn = "mypage_option_notice_on";
constexpr const char* kNoticeOff = "mypage_option_notice_off";

// A local static is built on first use, so a check can be installed before any page exists.
MyPage::TrackingCheck& TrackingSlot() {
    static MyPage::TrackingCheck check;
    return check;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void SetLabel(BaseButton* button, const std::string& text) {
    // A missing button, child or component is carried along as null, and SetText then does
    // nothing; a template may thus leave a label out.
    engine::GameObject* label = button ? button->GetGameObject()->Find("Value") : nullptr;
    SetText(label ? label->GetComponent<engine::Text>() : nullptr, text);
}

// The button's child image "icon" as the named sprite of My Page's atlas.
void SetIcon(BaseButton* button, const std::string& sprite) {
    engine::GameObject* icon = button ? button->GetGameObject()->Find("icon") : nullptr;
    if (auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr) {
        Utility::SetImage(*image, sprite, MyPage::kAtlas);
    }
}

// The step as filled and empty marks: step 2 of 3 is "●●○".
std::string StepText(int step) {
    std::string text;
    // Counting starts at 1 and stops below kSteps, so there is one mark fewer than kSteps: three
    // marks mean kSteps is 4, and step 0 shows only empty ones.
    for (int i = 1; i < MyPageVolume::kSteps; ++i) {
        text += i <= step ? "●" : "○";
    }
    return text;
}

void OnTap(BaseButton* button, std::function<void()> action) {
    if (button) {
        button->OnClick(std::move(action), kTapSpan);
    }
}

} // namespace

void MyPage::SetTrackingCheck(TrackingCheck check) {
    // Only pages initialized afterwards use the new check, since Initialize reads the slot once
    // for each page.
    TrackingSlot() = std::move(check);
}

void MyPage::BindFields(engine::FieldBinder& binder) {
    // The base class binds its own fields first. Each quoted name is the key under which a handle
    // is bound, so a renamed key has to be renamed in the template too.
    ScreenBase::BindFields(binder);
    binder.Bind("_name", _name);
    binder.Bind("_btnNameChange", _btnNameChange);
    binder.Bind("_btnBgm", _btnBgm);
    binder.Bind("_btnSe", _btnSe);
    binder.Bind("_btnVoice", _btnVoice);
    binder.Bind("_btnLimeNotice", _btnLimeNotice);
    binder.Bind("_btnAdOptimization", _btnAdOptimization);
    binder.Bind("_btnQuest", _btnQuest);
    binder.Bind("_questBadge", _questBadge);
    binder.Bind("_btnReview", _btnReview);
    binder.Bind("_btnCredit", _btnCredit);
    binder.Bind("_btnTitle", _btnTitle);
    binder.Bind("_btnSns", _btnSns);
    binder.Bind("_snsBadge", _snsBadge);
    binder.Bind("_characterReleaseResult", _characterReleaseResult);
    binder.Bind("_characterReleaseMax", _characterReleaseMax);
    binder.Bind("_questResult", _questResult);
    binder.Bind("_questMax", _questMax);
    binder.Bind("_dateStoryResult", _dateStoryResult);
    binder.Bind("_dateStoryMax", _dateStoryMax);
    binder.Bind("_afterStoryResult", _afterStoryResult);
    binder.Bind("_afterStoryMax", _afterStoryMax);
    binder.Bind("_headHouseAdTitle", _headHouseAdTitle);
    binder.Bind("_houseAdContentTransform", _houseAdContentTransform);
    binder.Bind("_rectScroll", _rectScroll);
}

void MyPage::BindVolume(BaseButton* button, MyPageVolume::Channel channel) {
    OnTap(button, [this, channel] {
        // The tap goes to the volume code first, and the redraw then reads the step back from
        // there, so the page needs no step of its own.
        MyPageVolume::Tap(channel);
        DrawVolumes();
    });
}

void MyPage::Initialize() {
    ScreenBase::Initialize();
    // The base part runs on each call, but what follows must run once: a second pass would add a
    // second set of subscriptions and another house-ad banner.
    if (bound_) {
        return;
    }
    bound_ = true;
    // Room for the banner while ads show, set from the flag's value each time.
    ApplyAdRoom(false);
    // The property is optional. Without it the banner room set above simply stays.
    if (std::optional<engine::IObservable<bool>> removed =
            GameServices::Get<IAdController>().IsAdDeleteProperty()) {
        removed->Subscribe(*this, [this](bool isRemoved) { ApplyAdRoom(isRemoved); });
    }
    OnTap(_btnNameChange.Get(), [] { CommonManager::ShowNameChangeDialog(nullptr); });
    PlayerManager::NameProperty().Subscribe(*this,
                                            [this](const std::string& name) { SetText(_name.Get(), name); });
    BindVolume(_btnBgm.Get(), MyPageVolume::Channel::Bgm);
    BindVolume(_btnSe.Get(), MyPageVolume::Channel::Se);
    BindVolume(_btnVoice.Get(), MyPageVolume::Channel::Voice);
    DrawVolumes();
    // The answer may arrive after the page is gone, so the callback holds a handle and tests it
    // instead of capturing this.
    engine::Handle<MyPage> self(this);
    const TrackingCheck& tracking = TrackingSlot();
    auto drawTracking = [self](bool allowed) {
        if (self) {
            SetIcon(self->_btnAdOptimization.Get(), allowed ? kNoticeOn : kNoticeOff);
        }
    };
    // With no check installed the icon shows the off state at once; with one, it is left alone
    // until the answer comes.
    if (tracking) {
        tracking(drawTracking);
    } else {
        drawTracking(false);
    }
    OnTap(_btnAdOptimization.Get(), [] { platform::Services::Intents().OpenAppSettings(); });
    OnTap(_btnLimeNotice.Get(), [this] {
        // Saved before the redraw, because DrawNotice reads the setting back.
        CommonManager::SaveIsLocalNotice(!CommonManager::IsLocalNotice());
        DrawNotice();
    });
    BindLinks();
    BindSns();
    BindCounters();
    if (_questBadge) {
        QuestManager::CanReceiveProperty().Subscribe(*this, [this](bool waiting) {
            // Tested again inside the callback, since the badge can be gone by the time a later
            // change arrives.
            if (_questBadge) {
                _questBadge->SetActive(waiting);
            }
        });
    }
    // The returned banner is not kept, as nothing else on the page uses it.
    MyPageHouseAd::Create(_headHouseAdTitle.Get(), _houseAdContentTransform.Get());
    BindDebugReset();
}

void MyPage::BindLinks() {
    OnTap(_btnCredit.Get(), [] {
        CommonManager::DialogRequest request;
        request.dialogNo = static_cast<int>(Dialog::Name::Credit);
        CommonManager::OpenDialog(request);
    });
    OnTap(_btnQuest.Get(), [] {
        // A tap does nothing while there is no screen manager, because Instance is used without a
        // further test.
        if (ScreenManager::IsExist()) {
            ScreenManager::Instance()->Change(ScreenState::Quest, Transition::SlideLeft, kQuestSlide, false);
        }
    });
    OnTap(_btnReview.Get(),
          [] { platform::Services::Intents().OpenStorePage(CommonManager::GetStoreUrl()); });
    OnTap(_btnTitle.Get(), [] {
        CommonManager::DialogRequest request;
        request.dialogNo = static_cast<int>(Dialog::Name::GoToTitle);
        // The left button closes the dialog with no follow-up; the right one hands TitleBack to
        // the closer.
        request.left = [](const CommonManager::Closer& close) { close(nullptr, false); };
        request.right = [](const CommonManager::Closer& close) { close(CommonManager::TitleBack, false); };
        CommonManager::OpenDialog(request);
    });
}

void MyPage::BindSns() {
    OnTap(_btnSns.Get(), [] {
        engine::Log::Info("_btnSns MyPageSns.CreateDialog");
        MyPageSns::CreateDialog();
    });
    // The badge follows the property, so code that changes it elsewhere needs no call into this
    // page.
    PlayerManager::MyPageSnsBadgeProperty().Subscribe(*this, [this](bool shown) {
        if (_snsBadge) {
            _snsBadge->SetActive(shown);
        }
    });
}

void MyPage::BindCounters() {
    // One count serves as the maximum of three counters: with 8 characters each reads "/8". The
    // maxima are written once, while the results beside them are subscribed to.
    const int characters = CharacterManager::GetReleaseCharacterCount();
    for (engine::Text* max : {_characterReleaseMax.Get(), _dateStoryMax.Get(), _afterStoryMax.Get()}) {
        SetText(max, engine::Format("/{0}", characters));
    }
    SetText(_questMax.Get(), engine::Format("/{0}", QuestManager::Quests().Count()));
    auto follow = [this](const engine::ReactiveProperty<int>& count, engine::Handle<engine::Text> text,
                         bool questBadge) {
        // The text handle and the flag are captured by value because the callback outlives this
        // method and its locals.
        count.Subscribe(*this, [text, questBadge](int value) {
            SetText(text.Get(), engine::Format("{0}", value));
            if (questBadge) {
                // Only the two story counts ask for this refresh; the count of unlocked characters
                // does not.
                QuestManager::UpdateCanReceiveProperty();
            }
        });
    };
    follow(CharacterManager::CharacterUnlockCountProperty(), _characterReleaseResult, false);
    follow(CharacterManager::ShowDateStoryCountProperty(), _dateStoryResult, true);
    follow(CharacterManager::ShowAfterStoryCountProperty(), _afterStoryResult, true);
}

void MyPage::BindDebugReset() {
    // Looked for under the page first and then in the scroll content. A template without the
    // button needs no further work.
    engine::GameObject* reset = GetGameObject()->Find(kResetSnsReward);
    if (!reset) {
        engine::GameObject* content = _rectScroll ? _rectScroll->Find("Content") : nullptr;
        reset = content ? content->Find(kResetSnsReward) : nullptr;
    }
    if (!reset) {
        return;
    }
    // Outside debug builds the object is destroyed, not just left unbound, so no dead button stays
    // on the page.
    if (!CommonManager::IsDebugBuild()) {
        engine::Destroy(reset);
        return;
    }
    OnTap(reset->GetComponent<BaseButton>(), [this] {
        // The saved flags are reset before the badge calls, so that a badge worked out from them
        // sees the new state.
        PlayerManager::SaveIsGetTwitterReward(false);
        PlayerManager::SaveIsGetFacebookReward(false);
        PlayerManager::SaveIsGetInstagramReward(false);
        PlayerManager::SaveIsGetMyPageSNSReward(MyPageSnsItem::itemDebug);
        PlayerManager::SetMyPageSnsBadgeVisible();
        PlayerManager::SetFooterMyPageBadgeVisible();
    });
}

void MyPage::ApplyAdRoom(bool removed) {
    auto* rect = _rectScroll ? _rectScroll->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) {
        // The bottom edge sits at 164 without ads and at 164 + 176 = 340 with them, and x is kept.
        // The offset is set outright, not added to, so repeated calls do not pile up.
        rect->SetOffsetMin(
            {rect->OffsetMin().x, removed ? kRemovedAdsBottom : kRemovedAdsBottom + kBannerRoom});
    }
}

void MyPage::Show() {
    ScreenBase::Show();
    if (auto* rect = GetGameObject()->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    // These values have no subscription here and would go stale while the page is hidden. The
    // nickname, the badges and the other results update themselves.
    DrawVolumes();
    DrawNotice();
    DrawQuestCount();
}

void MyPage::DrawQuestCount() {
    SetText(_questResult.Get(), engine::Format("{0}", QuestManager::GetClearCount()));
}

void MyPage::DrawVolumes() {
    // The raw pointers are taken from the handles anew on each call and not kept beyond it. A null
    // button is passed over by SetLabel and SetIcon.
    const std::pair<BaseButton*, MyPageVolume::Channel> buttons[] = {
        {_btnBgm.Get(), MyPageVolume::Channel::Bgm},
        {_btnSe.Get(), MyPageVolume::Channel::Se},
        {_btnVoice.Get(), MyPageVolume::Channel::Voice}};
    for (const auto& [button, channel] : buttons) {
        const int step = MyPageVolume::Step(channel);
        SetLabel(button, StepText(step));
        SetIcon(button, MyPageVolume::IconName(step));
    }
}

void MyPage::DrawNotice() {
    const bool on = CommonManager::IsLocalNotice();
    SetLabel(_btnLimeNotice.Get(), on ? "開" : "關");
    SetIcon(_btnLimeNotice.Get(), on ? kNoticeOn : kNoticeOff);
}

} // namespace game
