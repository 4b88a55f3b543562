/*
 * Checks My Page from its parts up to the whole page: the house-ad block, the social rewards
 * dialog, and the page made from its template. The house-ad tests put a placement in wall_ and the
 * loadable picture names in loadable_, call Create, and read back the block, the report and the
 * opened links. The page tests build on the same fixture and register a debug gate or an ads flag
 * to change what the page shows. Nearly all results are read without stepping a frame, so they
 * must be in place when the call or tap returns.
 */
#include "game/framework/seams/IAdController.h"
#include "game/framework/seams/IDebugGate.h"
#include "game/gameplay/mypage/MyPage.h"
#include "game/gameplay/mypage/MyPageHouseAd.h"
#include "game/gameplay/mypage/MyPageSns.h"

#include "game/framework/BaseButton.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/ScreenState.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/gameplay/GameplayModule.h"

#include "tests/game/gameplay/GameplayFixture.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <set>

namespace game::test {
namespace {

// Keeps the parameters of each event and drops its name, because the tests look at the content and
// screen fields.
class RecordingDispatch : public IAnalyticsDispatch {
public:
    std::vector<nlohmann::json> sent;
    void Send(const std::string&, const nlohmann::json& parameters) override { sent.push_back(parameters); }
};

// My Page's parts: the house-ad block over a Wall placement of the test's own, with
// pictures that "load" when their name is in loadable_.
class MyPagePartsTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        engine::Templates::ClearCache();
        engine::UISystem::Install();
        DialogComponents::RegisterAll();
        GameplayModule::RegisterComponents();
        BaseButton::SetSoundPlayer([](const std::string&) {});
        dispatch_ = std::make_shared<RecordingDispatch>();
        GameServices::Register<IAnalyticsDispatch>(dispatch_);
        // The source reads wall_ when it is called, so a test can fill it after SetUp. A null
        // value is handed over as a null pointer, which means no placement. The lambdas here and
        // in the loader hold this fixture, so TearDown has to take them out again.
        MyPageHouseAd::SetSource(
            {[this] { return wall_.is_null() ? nullptr : &wall_; },
             [](const nlohmann::json& entry) { return entry.value("ad_link", std::string()); }});
        // Each name is noted before the lookup, so asked_ also shows the pictures that failed to
        // load.
        MyPageHouseAd::SetSpriteLoader([this](const std::string& name) -> std::shared_ptr<engine::Sprite> {
            asked_.push_back(name);
            return loadable_.count(name) ? std::make_shared<engine::Sprite>() : nullptr;
        });
        // The heading and the container are both children of this block, so switching the block
        // off hides the whole ad.
        block_ = engine::GameObject::Create("HouseAd");
        heading_ = engine::GameObject::Create("HeadTitle", block_)->AddComponent<engine::Text>();
        heading_->SetText("template heading");
        container_ = engine::GameObject::Create("Container", block_);
    }
    void TearDown() override {
        // Source and loader are static and would outlive the fixture they point to, so they are
        // cleared before it goes.
        MyPageHouseAd::SetSource({});
        MyPageHouseAd::SetSpriteLoader(nullptr);
        BaseButton::SetSoundPlayer(nullptr);
        GameplayTest::TearDown();
    }
    // Builds a placement with one group name and one entry. The extra braces around the entry make
    // the inventory an array of one object and not the object itself.
    static nlohmann::json Wall(const std::string& banner, const std::string& link) {
        return {{"GameHouseAdGroup", {{"group_name", "更多遊戲"}}},
                {"HouseAdInventory",
                 {{{"banner_img_name", banner},
                   {"pr_title", "星空下的約定"},
                   {"pr_description", "戀愛冒險"},
                   {"ad_link", link}}}}};
    }
    // Picks the opened links out of the recorded device calls, in call order, and leaves out the
    // other kinds.
    std::vector<std::string> Links() const {
        std::vector<std::string> urls;
        for (const platform::DeviceCall& call : platform::Services::Fakes().device->Calls()) {
            if (call.kind == platform::DeviceCall::Kind::Link) {
                urls.push_back(call.url);
            }
        }
        return urls;
    }

    nlohmann::json wall_;
    std::set<std::string> loadable_;
    std::vector<std::string> asked_;
    std::shared_ptr<RecordingDispatch> dispatch_;
    engine::GameObject* block_ = nullptr;
    engine::GameObject* container_ = nullptr;
    engine::Text* heading_ = nullptr;
};

TEST_F(MyPagePartsTest, NothingToShowHidesTheWholeBlockWithAnEmptyHeading) {
    struct Case {
        const char* name;
        nlohmann::json wall;
    };
    const Case cases[] = {
        {"no placement", nullptr},
        {"empty inventory",
         {{"GameHouseAdGroup", {{"group_name", "x"}}}, {"HouseAdInventory", nlohmann::json::array()}}},
        {"picture does not load", Wall("missing.png", "https://example.test/app")},
        {"picture outside the cache", Wall("../../saves/player.png", "https://example.test/app")},
    };
    // Only the name with folders is loadable, so if that row shows nothing, the name itself was
    // refused and not the picture. "missing.png" is left out so that its load fails.
    loadable_ = {"../../saves/player.png"};
    for (const Case& c : cases) {
        wall_ = c.wall;
        // The row before has hidden the block and emptied the heading, so both are put back.
        // Otherwise a Create that did nothing would pass from the second row on.
        block_->SetActive(true);
        heading_->SetText("template heading");
        EXPECT_EQ(MyPageHouseAd::Create(heading_, container_), nullptr) << c.name;
        EXPECT_FALSE(block_->ActiveSelf()) << c.name;
        EXPECT_EQ(heading_->GetText(), "") << c.name;
        EXPECT_TRUE(container_->Children().empty()) << c.name;
    }
    // A name with folders is never handed to the picture loader.
    EXPECT_EQ(asked_, std::vector<std::string>{"missing.png"});
}

TEST_F(MyPagePartsTest, BannerShowsTheEntryAndItsTapReportsAndOpensTheLink) {
    wall_ = Wall("banner.png", "https://example.test/app?referrer_game_id=1");
    loadable_ = {"banner.png"};
    MyPageHouseAd* ad = MyPageHouseAd::Create(heading_, container_);
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(block_->ActiveSelf());
    EXPECT_EQ(heading_->GetText(), "更多遊戲");
    EXPECT_EQ(ad->TextAdTitle(), "星空下的約定");
    EXPECT_EQ(ad->TextAdMessage(), "戀愛冒險");
    ASSERT_NE(ad->ImgBanner(), nullptr);
    EXPECT_NE(ad->ImgBanner()->GetSprite(), nullptr);

    ad->BtnAdLink()->Tap();
    ASSERT_EQ(dispatch_->sent.size(), 1u);
    EXPECT_EQ(dispatch_->sent[0].value("content", std::string()), "TapHouseAd");
    // The default of -1 makes a missing screen field fail, where a default of 0 could be taken for
    // a real screen.
    EXPECT_EQ(dispatch_->sent[0].value("screen", -1), static_cast<int>(ScreenState::MyPage));
    // The link must arrive whole, with its query part unchanged.
    EXPECT_EQ(Links(), std::vector<std::string>{"https://example.test/app?referrer_game_id=1"});
}

TEST_F(MyPagePartsTest, ALinkThatIsNotAWebAddressNeverOpens) {
    wall_ = Wall("banner.png", "intent://settings#Intent;end");
    loadable_ = {"banner.png"};
    MyPageHouseAd* ad = MyPageHouseAd::Create(heading_, container_);
    // The entry is still shown, as its picture loads and its texts are there. The address is
    // judged at the tap, which must leave the list of links empty.
    ASSERT_NE(ad, nullptr);
    ad->BtnAdLink()->Tap();
    EXPECT_TRUE(Links().empty());
}

// The social pages' dialog body: balloons follow the rewards taken, and a
// tap takes the reward once, hiding its balloon.
TEST_F(MyPagePartsTest, SocialPagesBodyShowsTheRewardsLeftAndTakesOneOnATap) {
    using Network = MyPageSnsReward::Network;
    // Saved before the dialog body is made, so the body starts with one reward already taken and
    // two left.
    PlayerManager::SaveIsGetFacebookReward(true);
    engine::GameObject* object = engine::Templates::Instantiate(MyPageSns::kTemplate, container_);
    auto* sns = object ? object->GetComponent<MyPageSns>() : nullptr;
    ASSERT_NE(sns, nullptr);
    // One short frame lets the body set up its balloons before they are read.
    engine::Engine::Step(0.02f);
    EXPECT_TRUE(sns->Balloon(Network::Twitter)->ActiveSelf());
    EXPECT_FALSE(sns->Balloon(Network::Facebook)->ActiveSelf());
    EXPECT_TRUE(sns->Balloon(Network::Instagram)->ActiveSelf());
    const int candy = ZundManager::Instance()->GetItemCount(Zund::Item::Candy);

    sns->Button(Network::Twitter)->Tap();
    // The balloon goes during the tap itself, with no frame in between.
    EXPECT_FALSE(sns->Balloon(Network::Twitter)->ActiveSelf());
    EXPECT_TRUE(sns->IsGetReward(Network::Twitter));
    EXPECT_EQ(ZundManager::Instance()->GetItemCount(Zund::Item::Candy), candy + 1);
    sns->Button(Network::Facebook)->Tap();
    // The Facebook reward was already taken at the start, so its tap adds nothing and the total
    // stays one above the first count.
    EXPECT_EQ(ZundManager::Instance()->GetItemCount(Zund::Item::Candy), candy + 1);
}

// Answers as a debug build does. It is registered only for the second page, so one test sees both
// kinds of build.
class OpenGate : public IDebugGate {
public:
    bool IsDebugBuild() override { return true; }
};

// Hands out its own property as the ads flag, so a test can change the value while the page is
// open. It starts at false, which means the ads are still shown.
class AdsFlag : public IAdController {
public:
    std::optional<engine::IObservable<bool>> IsAdDeleteProperty() override { return removed.AsObservable(); }
    engine::ReactiveProperty<bool> removed{false};
};

// The page itself from its template: the debug reset of the social rewards,
// and the room its scroll area leaves for the banner.
class MyPageScreenTest : public MyPagePartsTest {
protected:
    // Calls Initialize by hand after making the page. The result is null when the template or its
    // MyPage component is missing, so tests assert on it before use.
    MyPage* MakePage() {
        engine::GameObject* object = engine::Templates::Instantiate("Prefabs/Screen/MyPage");
        auto* page = object ? object->GetComponent<MyPage>() : nullptr;
        if (page) {
            page->Initialize();
        }
        return page;
    }
    // A destroyed object can still be found until the engine removes it. No frame runs before the
    // check, so a button that is being destroyed already counts as gone.
    static engine::GameObject* Reset(MyPage* page) {
        engine::GameObject* reset = page->GetGameObject()->Find("Scroll/Content/ResetSNSReward");
        return reset && !reset->IsDestroying() ? reset : nullptr;
    }
    static float ScrollBottom(MyPage* page) {
        return page->GetGameObject()->Find("Scroll")->GetComponent<engine::RectTransform>()->OffsetMin().y;
    }
};

TEST_F(MyPageScreenTest, DebugResetGivesTheRewardsBackOnlyInADebugBuild) {
    PlayerManager::SaveIsGetTwitterReward(true);
    PlayerManager::SaveIsGetFacebookReward(true);
    PlayerManager::SaveIsGetInstagramReward(true);
    for (int taken = 0; taken < 3; ++taken) {
        PlayerManager::SaveIsGetMyPageSNSReward(MyPageSnsItem::item01);
    }
    // Works out the badge from the rewards saved above. With all of them taken it must be off, or
    // the reset below could not be seen to turn it on.
    PlayerManager::SetMyPageSnsBadgeVisible();
    ASSERT_FALSE(PlayerManager::MyPageSnsBadgeProperty().Value());

    MyPage* release = MakePage();
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(Reset(release), nullptr) << "outside debug builds the button goes";
    // The first page goes before the second is made, so the reset is tested on a page built wholly
    // under the open gate.
    engine::Destroy(release->GetGameObject());

    GameServices::Register<IDebugGate>(std::make_shared<OpenGate>());
    MyPage* debug = MakePage();
    ASSERT_NE(debug, nullptr);
    engine::GameObject* reset = Reset(debug);
    ASSERT_NE(reset, nullptr);
    reset->GetComponent<BaseButton>()->Tap();
    EXPECT_FALSE(PlayerManager::IsGetTwitterReward());
    EXPECT_FALSE(PlayerManager::IsGetFacebookReward());
    EXPECT_FALSE(PlayerManager::IsGetInstagramReward());
    EXPECT_TRUE(PlayerManager::MyPageSnsBadgeProperty().Value());
    // The badge object on the open page follows the property, without the page being built again.
    EXPECT_TRUE(debug->GetGameObject()->Find("Scroll/Content/BtnSns/SnsBadge")->ActiveSelf());
}

TEST_F(MyPageScreenTest, TheScrollAreaLeavesRoomForTheBannerByTheFlagsValue) {
    auto ads = std::make_shared<AdsFlag>();
    // Registered before the page is made, so that the page finds the flag when it initializes.
    GameServices::Register<IAdController>(ads);
    MyPage* page = MakePage();
    ASSERT_NE(page, nullptr);
    // With the flag at false the scroll area's lower edge sits higher by kBannerRoom. When the
    // flag turns true below, the edge drops to kRemovedAdsBottom alone.
    EXPECT_FLOAT_EQ(ScrollBottom(page), MyPage::kRemovedAdsBottom + MyPage::kBannerRoom);
    // A repeated value moves nothing.
    ads->removed.SetValueAndForceNotify(false);
    EXPECT_FLOAT_EQ(ScrollBottom(page), MyPage::kRemovedAdsBottom + MyPage::kBannerRoom);
    ads->removed.SetValue(true);
    EXPECT_FLOAT_EQ(ScrollBottom(page), MyPage::kRemovedAdsBottom);
}

} // namespace
} // namespace game::test
