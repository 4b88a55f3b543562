#pragma once

#include "game/framework/ScreenBase.h"
#include "game/gameplay/mypage/MyPageVolume.h"

#include "engine/core/Handle.h"

#include <functional>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class BaseButton;

// My Page: the nickname and its change, the three volume buttons that step
// through the volume levels, the local-notification switch, the system
// settings page, the completion counters, the ways to the quests, the store
// review, the credits and the title, the dialog of the official social pages
// with their one-time candy, and one house-ad banner; debug builds can reset
// the pages' rewards.
class MyPage : public ScreenBase {
public:
    static constexpr const char* kAtlas = "MyPage";
    static constexpr const char* kResetSnsReward = "ResetSNSReward";
    static constexpr float kRemovedAdsBottom = 164.0f;
    static constexpr float kBannerRoom = 176.0f;

    // Asks whether tracking is allowed and answers through the callback;
    // by default it is not (no consent prompt on this platform).
    using TrackingCheck = std::function<void(std::function<void(bool)>)>;
    static void SetTrackingCheck(TrackingCheck check);

    void Initialize() override;
    void Show() override;
    void BindFields(engine::FieldBinder& binder) override;

private:
    void DrawVolumes();
    void DrawNotice();
    void DrawQuestCount();
    void BindVolume(BaseButton* button, MyPageVolume::Channel channel);
    void BindLinks();
    void BindSns();
    void BindCounters();
    void BindDebugReset();
    void ApplyAdRoom(bool removed);

    engine::Handle<engine::Text> _name;
    engine::Handle<BaseButton> _btnNameChange, _btnBgm, _btnSe, _btnVoice, _btnLimeNotice, _btnAdOptimization;
    engine::Handle<BaseButton> _btnQuest, _btnReview, _btnCredit, _btnTitle;
    engine::Handle<BaseButton> _btnSns;
    engine::Handle<engine::GameObject> _questBadge, _snsBadge;
    engine::Handle<engine::Text> _characterReleaseResult, _characterReleaseMax, _questResult, _questMax;
    engine::Handle<engine::Text> _dateStoryResult, _dateStoryMax, _afterStoryResult, _afterStoryMax;
    engine::Handle<engine::Text> _headHouseAdTitle;
    engine::Handle<engine::GameObject> _houseAdContentTransform, _rectScroll;
    bool bound_ = false;
};

} // namespace game
