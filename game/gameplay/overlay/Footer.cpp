/*
 * Keeps the tab bar in step with the game by subscribing in Init to the ad removal, unread count,
 * current screen and My Page badge properties. The screen subscription leads to FooterUpdate,
 * which picks the bar's parent, enables the tabs and refreshes the sale mark. Update does work
 * only when Init found a debug build, and then redraws the clock. The bar's height has its own
 * path through ApplyAdsRemoved, which moves the background and not the root.
 */
#include "game/gameplay/overlay/Footer.h"

#include "game/framework/CommonManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/TalkManager.h"
#include "game/gameplay/overlay/FooterButton.h"
#include "game/gameplay/overlay/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void Footer::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_root", _root);
    binder.Bind("_bg", _bg);
    binder.Bind("_btnFriend", _btnFriend);
    binder.Bind("_btnTalk", _btnTalk);
    binder.Bind("_btnHome", _btnHome);
    binder.Bind("_btnShop", _btnShop);
    binder.Bind("_btnMyPage", _btnMyPage);
    binder.Bind("_objTimeSale", _objTimeSale);
    binder.Bind("_imgTalkBadge", _imgTalkBadge);
    binder.Bind("_txtBadgeCount", _txtBadgeCount);
    binder.Bind("_imgMyPageBadge", _imgMyPageBadge);
    binder.Bind("_txtDebugTime", _txtDebugTime);
}

// The Quest rule runs one way: on Quest the My Page tab is off, but with My Page as the current
// screen a Quest tab would pass.
bool Footer::IsTabInteractable(ScreenState tab, ScreenState current) {
    if (tab == current) {
        return false;
    }
    if (current == ScreenState::Quest && tab == ScreenState::MyPage) {
        return false;
    }
    return !(current == ScreenState::TalkDetail && tab == ScreenState::Talk);
}

// Tabs are found by component among the direct children of the background, not through the bound
// button handles. An unbound background gives an empty list.
std::vector<FooterButton*> Footer::Tabs() const {
    std::vector<FooterButton*> tabs;
    if (engine::RectTransform* bg = _bg.Get()) {
        for (engine::GameObject* child : bg->GetGameObject()->Children()) {
            if (FooterButton* tab = child->GetComponent<FooterButton>()) {
                tabs.push_back(tab);
            }
        }
    }
    return tabs;
}

void Footer::ApplyAdsRemoved(bool removed, float duration) {
    engine::RectTransform* bg = _bg.Get();
    if (!bg) {
        return;
    }
    const float y = removed ? 0.0f : BarHeightWithAds;
    // A slide still running would go on writing y against the new one, so it is stopped before
    // either path below.
    engine::TweenManager::Default().KillByTarget(bg);
    if (duration <= 0.0f) {
        bg->SetAnchoredPosition({bg->AnchoredPosition().x, y});
        return;
    }
    // Starts at the present y, so a change in mid-slide carries on without a jump; x is read again
    // at each step and kept.
    engine::TweenManager::Default().Float(*bg, bg->AnchoredPosition().y, y, duration, [bg](float v) {
        bg->SetAnchoredPosition({bg->AnchoredPosition().x, v});
    });
}

void Footer::Init() {
    IAdController& ads = GameServices::Get<IAdController>();
    std::optional<engine::IObservable<bool>> removed = ads.IsAdDeleteProperty();
    // Gives the bar its place above the banner strip before a value arrives; when the ad
    // controller offers no property, it stays there.
    ApplyAdsRemoved(false, 0.0f);
    if (removed) {
        // The lambda keeps its own copy of this flag, hence mutable. The first value is applied at
        // once and later ones slide for 0.5 seconds.
        bool first = true;
        removed->Subscribe(*this, [this, first](bool isRemoved) mutable {
            if (isRemoved) {
                if (engine::GameObject* back = engine::GameObject::FindWithTag("BannerBack")) {
                    if (engine::Image* image = back->GetComponent<engine::Image>()) {
                        image->SetAlpha(0.0f);
                    }
                }
            }
            ApplyAdsRemoved(isRemoved, first ? 0.0f : 0.5f);
            first = false;
        });
    }
    TalkManager::GetNotReadCountProperty().Subscribe(*this, [this](int count) { UpdateBadge(count); });
    for (FooterButton* tab : Tabs()) {
        // The screen is copied when the click is wired, so a later SetScreen on the tab would not
        // change where its tap leads.
        const ScreenState screen = tab->Screen();
        tab->OnClick([screen] { ScreenManager::Instance()->Change(screen, Transition::Fade, 0.1f, false); },
                     TapSpan);
    }
    ScreenManager::Instance()->CurrentScreenProperty().Subscribe(
        *this, [this](ScreenState current) { FooterUpdate(current); });
    PlayerManager::FooterMyPageBadgeProperty().Subscribe(*this, [this](bool shown) {
        if (engine::Image* badge = _imgMyPageBadge.Get()) {
            badge->GetGameObject()->SetActive(shown);
        }
    });
    debugClock_ = CommonManager::IsDebugBuild();
    if (engine::Text* clock = _txtDebugTime.Get()) {
        clock->GetGameObject()->SetActive(debugClock_);
    }
}

void Footer::UpdateBadge(int notReadCount) {
    if (engine::Image* badge = _imgTalkBadge.Get()) {
        badge->GetGameObject()->SetActive(notReadCount != 0);
    }
    // At zero the old number stays in the text, hidden with the badge; a count of 3 shows the
    // badge and writes "3".
    if (engine::Text* text = _txtBadgeCount.Get(); text && notReadCount != 0) {
        text->SetText(std::to_string(notReadCount));
    }
}

void Footer::FooterUpdate(ScreenState current) {
    // The canvas is the default parent and also the fallback when the talk screen cannot be had.
    // Leaving the chat screens brings the bar back here.
    engine::GameObject* parent = UIManager::Canvas();
    if (current == ScreenState::Talk || current == ScreenState::TalkDetail) {
        // Under the chat list, which a chat opened from home covers or hides.
        if (engine::GameObject* talk = ScreenManager::Instance()->GetOrCreate(ScreenState::Talk)) {
            parent = talk;
        }
    }
    // Reparents only on a real change, so moving between Talk and TalkDetail leaves the bar in
    // place.
    if (parent && GetGameObject()->Parent() != parent) {
        GetGameObject()->SetParent(parent, false);
    }
    if (engine::GameObject* root = _root.Get()) {
        // Resets x to 0 under the present parent and keeps y.
        const engine::Vector2 p = root->GetTransform().LocalPosition();
        root->GetTransform().SetLocalPosition({0.0f, p.y});
    }
    for (FooterButton* tab : Tabs()) {
        if (engine::Button* button = tab->GetButton()) {
            button->SetInteractable(IsTabInteractable(tab->Screen(), current));
        }
    }
    UpdateTimeSale();
}

void Footer::UpdateTimeSale() {
    if (engine::GameObject* sale = _objTimeSale.Get()) {
        sale->SetActive(PlayerManager::IsTimeSale());
    }
}

void Footer::Update() {
    if (!debugClock_) {
        return;
    }
    const double now = engine::Time::Current().unscaledTime;
    if (now < nextClockAt_) {
        return;
    }
    // Counts from now, not from the last due time: drawn at 12.3, it is next drawn at 13.3 or
    // later, and a long pause causes one redraw instead of several. The start value 0 lets the
    // first frame draw.
    nextClockAt_ = now + 1.0;
    if (engine::Text* clock = _txtDebugTime.Get()) {
        clock->SetColor(DateTimeServer::IsDebugDateChange() ? engine::Color{1, 0, 0, 1}
                                                            : engine::Color::Black());
        clock->SetText(DateTimeServer::GetNowTimeStr());
    }
}

} // namespace game
