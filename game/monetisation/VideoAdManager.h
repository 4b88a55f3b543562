#pragma once

#include "engine/core/Singleton.h"
#include "game/framework/EnumNames.h"

#include <functional>

namespace game {

// The facade through which screens play rewarded videos.
class VideoAdManager : public engine::Singleton<VideoAdManager> {
public:
    GAME_NESTED_ENUM(VideoType, None = 0, ChanceTime = 1, ClearBonus = 2, DailyMovieReward = 3,
                     FeverMovie = 4, HeartRecovery = 5, TalkRedoing = 6, TalkRedoingHintOpen = 7,
                     ResultGroup = 8, ResultSingle = 9, ShopOnce = 10, ShopMore = 11)

    // False without internet; else whether a rewarded video can be shown.
    bool isReadyPlayMovie();
    // finish: the reward was earned (then the play is counted); skip: closed
    // without it; failed: nothing could be played.
    void playMovie(VideoType videoType, std::function<void()> finish, std::function<void()> skip,
                   std::function<void()> failed);
    static int PlayCount(VideoType videoType);
};

} // namespace game
