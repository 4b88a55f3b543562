/*
 * Tests the house ad dialog from its data source to its close button, on a headless canvas with
 * fake platform services. SetUp builds a private data folder with a fixed clock, two cached
 * pictures and one inventory entry, then hands the dialog a source that reads node_. Tests change
 * node_ or hasData_ before calling ShowHouseAdDialog and watch three results: the return value,
 * the number of follow-up calls and the count stored for today. The source captures the fixture,
 * so it must be cleared before the fixture goes away.
 */
#include "game/monetisation/housead/HouseAdDialog.h"
#include "game/monetisation/housead/HouseAdCounter.h"
#include "game/monetisation/housead/HouseAdWallBlock.h"

#include "game/framework/BaseButton.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/GameRandom.h"
#include "game/framework/SaveManager.h"

#include "tests/game/framework/DialogTestSupport.h"

#include "platform/Services.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Text.h"
#include "engine/util/Preferences.h"

namespace game::test {
namespace {

using nlohmann::json;

// Members are public because the case lambdas reach them through a HouseAdDialogTest reference; a
// test body is a derived class and could not use protected members that way.
class HouseAdDialogTest : public DialogTest {
public:
    void SetUp() override {
        DialogTest::SetUp();
        data_ = extraRoot_ + "/data";
        std::filesystem::create_directories(data_ + "/cache");
        engine::AppPaths::SetDataDir(data_);
        engine::AppPaths::SetCacheDir(data_ + "/cache");
        engine::Preferences::Instance().SetPath(data_ + "/preferences.json");
        // Dropping the singletons makes the next Instance() call build new ones, so nothing held
        // in memory by an earlier test carries over.
        SaveManager::DestroyInstance();
        DateTimeServer::DestroyInstance();
        DateTimeServer::ResetSeams();
        DateTimeServer::SetDeviceZoneProvider([] { return std::string("Asia/Tokyo"); });
        // 03:00 here plus the nine hours of Tokyo gives the 12:00 that is stored as the player's
        // datetime below.
        DateTimeServer::SetCaptureClock([] { return *engine::DateTime::Parse("2026-03-10 03:00:00"); });
        SaveManager::Instance().SetString(SaveKey::SaveFileName::player, "datetime", "2026-03-10 12:00:00");
        fakes_ = platform::Services::InstallFakes();
        // The guard keeps a second test in the same process from registering the type again.
        if (!engine::ComponentFactory::IsRegistered("HouseAdWallBlock")) {
            engine::ComponentFactory::Register<HouseAdWallBlock>("HouseAdWallBlock");
        }
        // The file names must match those in the inventory entry below, since a picture that
        // cannot be found stops the dialog.
        MakePicture("icon_other.png", 160, 160, engine::RenderColor{0.29f, 0.56f, 0.89f, 1.0f});
        MakePicture("banner_other.png", 780, 390, engine::RenderColor{0.96f, 0.65f, 0.14f, 1.0f});
        node_ = json::parse(R"({
            "GameHouseAdGroup": {"delivery_from": "2026-03-01 12:00:00", "display_count": -1,
                                 "day_upper_limit": 0, "display_period": 0},
            "HouseAdInventory": [{"HouseAdApp": {"package_name": "com.example.other"},
                                  "icon_img_name": "icon_other.png", "banner_img_name": "banner_other.png",
                                  "pr_title": "星空下的約定", "pr_description": "全新戀愛故事，今天就開始！",
                                  "ad_link": "https://apps.example/other"}]})");
        // The first function hands out a pointer to node_ itself, so edits made by a test are seen
        // without setting the source again. A null pointer stands for having no ad data.
        HouseAdDialog::SetSource({[this](Zund::HouseAd) { return hasData_ ? &node_ : nullptr; },
                                  [](const json& entry) { return entry.value("ad_link", std::string()); }});
    }
    void TearDown() override {
        // Cleared first, because the source's lambda holds this fixture's pointer.
        HouseAdDialog::SetSource({});
        platform::Services::Reset();
        DateTimeServer::ResetSeams();
        DateTimeServer::DestroyInstance();
        SaveManager::DestroyInstance();
        DialogTest::TearDown();
    }

    void MakePicture(const std::string& name, int w, int h, engine::RenderColor color) {
        auto picture = engine::HeadlessRenderer::Create(w, h);
        picture->Clear(color);
        picture->Present();
        // A failed assertion leaves this helper but not SetUp, which runs on to its end; the test
        // body is then skipped.
        ASSERT_TRUE(picture->SavePng(data_ + "/cache/" + name));
    }
    int ShownToday() const {
        // The caps are read from node_ again on each call, so the group in node_ has to be intact;
        // fromKey selects the count of this delivery.
        const HouseAdCounter::Caps caps = *HouseAdCounter::ReadCaps(&node_);
        return HouseAdCounter::GetShowHouseAdCount(Zund::HouseAd::Dialog, DateTimeServer::GetNowTime(),
                                                   caps.fromKey);
    }
    // The reference points into node_ and ends when node_ is assigned anew or its inventory is
    // replaced.
    json& Entry() { return node_["HouseAdInventory"][0]; }

    platform::FakeServices fakes_;
    std::string data_;
    json node_;
    bool hasData_ = true;
    int followUps_ = 0;
};

TEST_F(HouseAdDialogTest, NoDialogStillRunsTheFollowUpAndCountsNothing) {
    struct Case {
        const char* name;
        std::function<void(HouseAdDialogTest&)> arrange;
    };
    // Each row spoils one thing in a setup that would otherwise show the dialog, so a refusal can
    // be put down to that change.
    const Case cases[] = {
        {"no data", [](HouseAdDialogTest& t) { t.hasData_ = false; }},
        {"empty inventory", [](HouseAdDialogTest& t) { t.node_["HouseAdInventory"] = json::array(); }},
        {"this app",
         [](HouseAdDialogTest& t) { t.Entry()["HouseAdApp"]["package_name"] = "com.example.game"; }},
        {"missing picture", [](HouseAdDialogTest& t) { t.Entry()["banner_img_name"] = "banner_none.png"; }},
        {"picture outside the cache",
         [](HouseAdDialogTest& t) { t.Entry()["icon_img_name"] = "../icon_other.png"; }},
    };
    for (const Case& c : cases) {
        const json saved = node_;
        c.arrange(*this);
        followUps_ = 0;
        // A refusal still calls the follow-up, and does so before returning, because the caller's
        // flow continues from there.
        EXPECT_FALSE(HouseAdDialog::ShowHouseAdDialog([this] { ++followUps_; })) << c.name;
        EXPECT_EQ(followUps_, 1) << c.name;
        EXPECT_FALSE(DialogManager::IsExistDialog()) << c.name;
        // Restored before ShownToday reads the caps, and so that the next row starts from good
        // data.
        node_ = saved;
        hasData_ = true;
        EXPECT_EQ(ShownToday(), 0) << c.name;
    }
}

TEST_F(HouseAdDialogTest, DialogShowsTheAppCountsTheShowingAndOpensOnlyWebLinks) {
    GameRandom::Seed(3);
    ASSERT_TRUE(HouseAdDialog::ShowHouseAdDialog([this] { ++followUps_; }));
    // Once a dialog is up the follow-up waits for it to close, while the showing is counted at
    // once, whether or not the ad is tapped.
    EXPECT_EQ(followUps_, 0);
    EXPECT_EQ(ShownToday(), 1);
    Step(0.4f);
    engine::GameObject* block = canvas->Find("HouseAdNewGame");
    if (!block) {
        // If no object has that name, the loop ends on the canvas's last child and uses that.
        for (engine::GameObject* child : canvas->Children()) {
            block = child;
        }
    }
    ASSERT_NE(block, nullptr);
    std::vector<HouseAdWallBlock*> blocks = block->GetComponentsInChildren<HouseAdWallBlock>();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->GetGameObject()->Find("TxtTitle")->GetComponent<engine::Text>()->GetText(),
              "星空下的約定");

    auto shot = engine::HeadlessRenderer::Create(540, 960);
    // Layout runs before drawing so the picture has current positions. The image is written for
    // people to look at; the test checks just that it could be saved.
    engine::UISystem::UpdateLayout();
    engine::UISystem::Draw(*shot, engine::Color::FromBytes(0xf6, 0xd8, 0xe4));
    const std::filesystem::path folder = std::filesystem::path(EnvDir("GAME_BINARY_DIR")) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(shot->SavePng((folder / "house_ad_dialog.png").string()));

    blocks[0]->Button()->Tap();
    ASSERT_EQ(fakes_.device->Calls(platform::DeviceCall::Kind::Link).size(), 1u);
    EXPECT_EQ(fakes_.device->Calls(platform::DeviceCall::Kind::Link)[0].url, "https://apps.example/other");

    // The same block with a script link reports the tap but opens nothing.
    blocks[0]->SetDialog(Entry(), "javascript:alert(1)", false);
    Step(0.2f);
    blocks[0]->Button()->Tap();
    // The count of link calls stays at 1, the one from the first tap, so the script link never
    // reached the device.
    EXPECT_EQ(fakes_.device->Calls(platform::DeviceCall::Kind::Link).size(), 1u);

    // Closing runs the follow-up once.
    std::vector<CustomDialogManager*> dialogs = canvas->GetComponentsInChildren<CustomDialogManager>();
    ASSERT_EQ(dialogs.size(), 1u);
    ASSERT_NE(dialogs[0]->BtnClose(), nullptr);
    Step(0.2f);
    dialogs[0]->BtnClose()->Tap();
    // Gives the closing time to finish. The total of 1 also shows that neither tap on the ad ran
    // the follow-up.
    Step(1.0f);
    EXPECT_EQ(followUps_, 1);
}

} // namespace
} // namespace game::test
