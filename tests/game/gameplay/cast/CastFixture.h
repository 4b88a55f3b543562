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
struct CastVideoAds : IVideoAds {
    bool ready = false;
    int moviesPlayed = 0;
    int interstitials = 0;
    // A test runs one of these to play out an ending of the video or interstitial. A further call
    // replaces them, so only the latest can be continued.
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

struct CastAnalytics : IAnalyticsDispatch {
    std::vector<std::pair<std::string, nlohmann::json>> sent;
    void Send(const std::string& name, const nlohmann::json& parameters) override {
        sent.emplace_back(name, parameters);
    }
};

struct CastDialogs : IDialogOpener {
    std::vector<DialogRequest> requests;
    // Reports the dialog as opened, so the caller carries on as if it were on screen.
    bool OpenDialog(const DialogRequest& request) override {
        requests.push_back(request);
        return true;
    }
};

// The gameplay model with recording ads, analytics and dialogs.
class CastTest : public GameplayTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so that these registrations come last and are the ones in
        // force during the test.
        GameplayTest::SetUp();
        ads = std::make_shared<CastVideoAds>();
        analytics = std::make_shared<CastAnalytics>();
        dialogs = std::make_shared<CastDialogs>();
        GameServices::Register<IVideoAds>(ads);
        GameServices::Register<IAnalyticsDispatch>(analytics);
        GameServices::Register<IDialogOpener>(dialogs);
    }

    static Character C(int n) { return CharacterFromNumber(n); }

    std::shared_ptr<CastVideoAds> ads;
    std::shared_ptr<CastAnalytics> analytics;
    std::shared_ptr<CastDialogs> dialogs;
};

} // namespace game::test
