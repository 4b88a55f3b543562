/*
 * Plays rewarded videos for the screens and counts the rewarded ones per video type in the save
 * data. A play either ends early, with failed or skip, or is handed to AdMobManager together with
 * the callbacks.
 */
#include "game/monetisation/VideoAdManager.h"

#include "game/framework/ResolutionManager.h"
#include "game/framework/SaveData.h"
#include "game/monetisation/AdMobManager.h"

#include "engine/util/Log.h"
#include "platform/Services.h"

namespace game {
namespace {

// The enum's number is part of the saved key: HeartRecovery is 5, so its count is under
// "ad_video_cnt_5". Renumbering the types would mix up stored counts.
std::string CounterKey(VideoAdManager::VideoType videoType) {
    return "ad_video_cnt_" + std::to_string(static_cast<int>(videoType));
}

} // namespace

bool VideoAdManager::isReadyPlayMovie() {
    const bool ready = platform::Services::Reachability().IsInternetReachable() &&
                       AdMobManager::Instance()->CanPlayRewardVideo();
    engine::Log::Info(ready ? "AdMob再生可" : "AdMob再生否");
    return ready;
}

int VideoAdManager::PlayCount(VideoType videoType) {
    return SaveData::GetInt(CounterKey(videoType), 0);
}

void VideoAdManager::playMovie(VideoType videoType, std::function<void()> finish, std::function<void()> skip,
                               std::function<void()> failed) {
    AdMobManager* ads = AdMobManager::Instance();
    if (!ads->CanPlayRewardVideo()) {
        engine::Log::Info("動画広告チェック：AdMob：未準備");
        if (failed) {
            failed();
        }
        return;
    }
    if (!failed) {
        failed = [] { engine::Log::Info("動画広告チェック：AdMob：failed渡し"); };
    }
    // Tested after readiness, so with no video ready failed runs even when this flag is set. A
    // skipped play is not counted.
    if (ResolutionManager::GetAlwaysSkipFlag()) {
        if (skip) {
            skip();
        }
        return;
    }
    // The count rises after finish, so finish still reads the old number.
    auto rewarded = [finish = std::move(finish), videoType] {
        if (finish) {
            finish();
        }
        SaveData::SetInt(CounterKey(videoType), PlayCount(videoType) + 1);
    };
    ads->ShowRewardVideo(std::move(failed), nullptr, std::move(rewarded), nullptr, std::move(skip));
}

} // namespace game
