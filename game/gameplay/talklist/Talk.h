#pragma once

#include "game/framework/ScreenBase.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/TalkState.h"

#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class TalkAdContent;
class TalkContent;

// The messenger's conversation list: a row per released character with his
// latest line, its time and the unread mark, newest first, and one house-ad
// row among the first rows. A tap on a row opens that chat.
class Talk : public ScreenBase {
public:
    static constexpr float kInsetWithoutAds = 164.0f;
    static constexpr float kBannerInset = 176.0f;

    void Initialize() override;
    void Show() override;

    // The row's time label for a saved latest time, on the game clock's day.
    static std::string ConfirmTime(const std::string& time);

    TalkContent* Row(Character character) const;
    TalkAdContent* AdRow() const { return _talkAdContent.Get(); }
    engine::GameObject* List() const { return _talkList.Get(); }

    void BindFields(engine::FieldBinder& binder) override;

private:
    void BindRow(Character character);
    void UpdateRow(Character character, TalkState state);
    void SortRows();
    void FollowAdRemoval();
    static void MoveToTop(TalkContent* row);

    engine::Handle<engine::GameObject> _talkList;
    std::vector<engine::Handle<TalkContent>> _talkContent;
    engine::Handle<engine::RectTransform> _rectScroll;
    bool _isRemoveAd = false;
    engine::Handle<TalkAdContent> _talkAdContent;
    float templateInset_ = 0.0f;
};

} // namespace game
