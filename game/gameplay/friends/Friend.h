#pragma once

#include "game/framework/ScreenBase.h"
#include "game/gameplay/Character.h"

#include "engine/core/Handle.h"

#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine

namespace game {

class FriendContent;
class IllustContent;

// The friends screen: a row per released character (name, best gauge, story
// replays with their badges, favourite, profile by the icon) and the gallery
// of special illustrations.
class Friend : public ScreenBase {
public:
    static constexpr float kInsetWithoutAds = 164.0f;
    static constexpr float kBannerInset = 176.0f;

    void Initialize() override;
    void ScrollToTop();
    void TalkReset(Character character);
    void TapDateStory(Character character);
    void TapAfterStory(Character character);
    void TapIllust(Character character);

    FriendContent* Row(Character character) const;
    IllustContent* Tile(Character character) const;

    void BindFields(engine::FieldBinder& binder) override;

private:
    void BindRow(Character character);
    void RefreshStories(Character character);
    void FollowAdRemoval();
    void FollowFavorite();
    void PlayStory(Character character, int chapter, bool isReplay, std::function<void()> finished);

    std::vector<engine::Handle<FriendContent>> _friendContent;
    std::vector<engine::Handle<IllustContent>> _illustContent;
    engine::Handle<engine::Text> _txtFriendCount;
    engine::Handle<engine::RectTransform> _rectScroll;
    engine::Handle<engine::ScrollRect> _scrollRect;
    float templateInset_ = 0.0f;
    int favorite_ = 0;
};

} // namespace game
