#pragma once

#include "tests/game/gameplay/GameplayFixture.h"

#include "game/framework/CommonManager.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/IDialogOpener.h"
#include "game/framework/seams/IVideoAds.h"

#include <memory>
#include <string>
#include <vector>

namespace game::test {

// Rewarded videos and interstitials that record their calls; the test runs
// or drops the continuations.
struct RecordingAds : IVideoAds {
    bool ready = false;
    int moviesPlayed = 0;
    int interstitials = 0;
    Action finish, skip, failed, closed;
    bool IsReadyPlayMovie() override { return ready; }
    void PlayMovie(Action onFinish, Action onSkip, Action onFailed) override {
        ++moviesPlayed;
        finish = std::move(onFinish);
        skip = std::move(onSkip);
        failed = std::move(onFailed);
    }
    void ShowInterstitial(Action onClosed) override {
        ++interstitials;
        closed = std::move(onClosed);
    }
};

struct RecordingAnalytics : IAnalyticsDispatch {
    std::vector<std::pair<std::string, nlohmann::json>> sent;
    void Send(const std::string& name, const nlohmann::json& parameters) override {
        sent.emplace_back(name, parameters);
    }
};

struct RecordingDialogs : IDialogOpener {
    std::vector<DialogRequest> requests;
    bool OpenDialog(const DialogRequest& request) override {
        requests.push_back(request);
        return true;
    }
};

// The gameplay model with recording ads, analytics and dialogs.
class CastTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        ads = std::make_shared<RecordingAds>();
        analytics = std::make_shared<RecordingAnalytics>();
        dialogs = std::make_shared<RecordingDialogs>();
        GameServices::Register<IVideoAds>(ads);
        GameServices::Register<IAnalyticsDispatch>(analytics);
        GameServices::Register<IDialogOpener>(dialogs);
    }

    static Character C(int n) { return CharacterFromNumber(n); }

    std::shared_ptr<RecordingAds> ads;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<RecordingDialogs> dialogs;
};

} // namespace game::test
