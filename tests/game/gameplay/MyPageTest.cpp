/*
 * Checks the volume steps and the social page rewards through their static functions, with no
 * screen built. Taps go in, and the results are read back from the saved steps, the candy stock,
 * the badge property and two recorders: the analytics dispatch registered in SetUp and the fake
 * device's list of calls. Both tests restart the game before their last checks, so they also cover
 * what the save keeps.
 */
#include "game/gameplay/mypage/MyPageSnsReward.h"
#include "game/gameplay/mypage/MyPageVolume.h"

#include "game/framework/CommonManager.h"
#include "game/framework/seams/IAnalyticsDispatch.h"

#include "tests/game/gameplay/GameplayFixture.h"

#include "engine/util/Settings.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class RecordingDispatch : public IAnalyticsDispatch {
public:
    std::vector<std::string> sent;
    void Send(const std::string& name, const nlohmann::json& parameters) override {
        // One flat string per event keeps the comparison simple. Parameters without "content" give
        // the name and a bare dot instead of an error.
        sent.push_back(name + "." + parameters.value("content", std::string()));
    }
};

class MyPageTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        dispatch_ = std::make_shared<RecordingDispatch>();
        GameServices::Register<IAnalyticsDispatch>(dispatch_);
        // The third address is a script on purpose, so one network has a page that must not open
        // while its reward is still granted.
        engine::Settings::Current().Set("/links/officialSnsPages", {{"Twitter", "https://tw.example/game"},
                                                                    {"Facebook", "https://fb.example/game"},
                                                                    {"Instagram", "javascript:alert(1)"}});
    }
    std::vector<std::string> Links() const {
        std::vector<std::string> urls;
        for (const platform::DeviceCall& call : platform::Services::Fakes().device->Calls()) {
            if (call.kind == platform::DeviceCall::Kind::Link) {
                urls.push_back(call.url);
            }
        }
        return urls;
    }
    std::shared_ptr<RecordingDispatch> dispatch_;
};

using Channel = MyPageVolume::Channel;
using Network = MyPageSnsReward::Network;

TEST_F(MyPageTest, VolumeStepsCycleThroughFourStepsAndAreKept) {
    // Fresh install: music 1, effects 2, voice 3 (the step it plays at).
    EXPECT_EQ(MyPageVolume::Step(Channel::Bgm), 1);
    EXPECT_EQ(MyPageVolume::Step(Channel::Se), 2);
    EXPECT_EQ(MyPageVolume::Step(Channel::Voice), 3);
    EXPECT_FLOAT_EQ(CommonManager::GetVoiceVolume(), 1.0f);

    // Voice starts on the last step, 3, so a single tap wraps it to 0 and mutes it.
    EXPECT_EQ(MyPageVolume::Tap(Channel::Voice), 0);
    EXPECT_FLOAT_EQ(CommonManager::GetVoiceVolume(), 0.0f);
    EXPECT_EQ(MyPageVolume::IconName(MyPageVolume::Step(Channel::Voice)), "mypage_option_sound0");

    std::vector<int> steps;
    for (int i = 0; i < 4; ++i) {
        steps.push_back(MyPageVolume::Tap(Channel::Bgm));
    }
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 0, 1}));
    // A fifth tap leaves music on 2, which differs from the fresh value 1, so the check after the
    // restart can't pass on a default.
    MyPageVolume::Tap(Channel::Bgm);
    Restart();
    EXPECT_EQ(MyPageVolume::Step(Channel::Bgm), 2);
    EXPECT_EQ(MyPageVolume::Step(Channel::Voice), 0);
    // A stored step outside the table moves on from the step it plays at.
    CommonManager::SaveSEVolume(9);
    // The result 0 shows that a stored 9 counts as step 3, whose next step is 0.
    EXPECT_EQ(MyPageVolume::Tap(Channel::Se), 0);
}

TEST_F(MyPageTest, EachNetworkRewardsOneCandyOnceAndEveryTapOpensItsPage) {
    ZundManager* zund = ZundManager::Instance();
    const int candy = zund->GetItemCount(Zund::Item::Candy);
    PlayerManager::SetMyPageSnsBadgeVisible();
    EXPECT_TRUE(PlayerManager::MyPageSnsBadgeProperty().Value());

    EXPECT_TRUE(MyPageSnsReward::Tap(Network::Twitter));
    EXPECT_FALSE(MyPageSnsReward::Tap(Network::Twitter));
    EXPECT_EQ(zund->GetItemCount(Zund::Item::Candy), candy + 1);
    EXPECT_TRUE(MyPageSnsReward::Tap(Network::Facebook));
    // Two of three rewards are taken here; the badge goes out with the third.
    EXPECT_TRUE(PlayerManager::MyPageSnsBadgeProperty().Value());
    EXPECT_TRUE(MyPageSnsReward::Tap(Network::Instagram));
    EXPECT_FALSE(PlayerManager::MyPageSnsBadgeProperty().Value());
    EXPECT_EQ(zund->GetItemCount(Zund::Item::Candy), candy + 3);
    EXPECT_EQ(PlayerManager::IsGetMyPageReward(), 3);

    // Four taps give four events. The repeated Twitter tap is the one without "Reward" in its
    // content, because it granted nothing.
    EXPECT_EQ(dispatch_->sent,
              (std::vector<std::string>{"Other.OfficialTwitterShareReward", "Other.OfficialTwitterShare",
                                        "Other.OfficialFacebookShareReward",
                                        "Other.OfficialInstagramShareReward"}));
    // Pages open through the link filter: a script address never reaches the device.
    EXPECT_EQ(Links(), (std::vector<std::string>{"https://tw.example/game", "https://tw.example/game",
                                                 "https://fb.example/game"}));
    Restart();
    // The claim itself is saved, so a restart doesn't make a network pay again.
    EXPECT_FALSE(MyPageSnsReward::Tap(Network::Facebook));
    EXPECT_EQ(zund->GetItemCount(Zund::Item::Candy), candy + 3);
}

} // namespace
} // namespace game::test
