#pragma once

#include "game/framework/ScreenState.h"
#include "game/gameplay/overlay/BaseUI.h"

#include "engine/core/Handle.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class FooterButton;

// The tab bar: five tabs, the unread badge on Talk, the My Page badge, the
// time-sale mark and, for testers, the game clock. It sits above the banner
// strip unless ads are removed, and under the talk screen while a chat shows.
class Footer : public BaseUI {
public:
    static constexpr float BarHeightWithAds = 176.0f;
    static constexpr double TapSpan = 100.0;

    // A tab is tappable unless it is the current screen's, or the My Page tab
    // on Quest, or the Talk tab on the chat screen.
    static bool IsTabInteractable(ScreenState tab, ScreenState current);

    void Init() override;
    void FooterUpdate(ScreenState current);
    void UpdateTimeSale();
    void UpdateBadge(int notReadCount);

    std::vector<FooterButton*> Tabs() const;
    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Update() override;

private:
    void ApplyAdsRemoved(bool removed, float duration);

    engine::Handle<engine::GameObject> _root, _objTimeSale;
    engine::Handle<engine::RectTransform> _bg;
    engine::Handle<FooterButton> _btnFriend, _btnTalk, _btnHome, _btnShop, _btnMyPage;
    engine::Handle<engine::Image> _imgTalkBadge, _imgMyPageBadge;
    engine::Handle<engine::Text> _txtBadgeCount, _txtDebugTime;
    bool debugClock_ = false;
    double nextClockAt_ = 0.0;
};

} // namespace game
