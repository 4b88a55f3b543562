/*
 * Tests the profile dialog, the voice check panel and the advert rows of the talk list by building
 * the real views, pressing their buttons and letting frames pass. Results are read from the saved
 * model, the open dialogs and the links that reach the fake device. Advert rows draw on a source
 * and a picture loader set globally in TalkAdInventory, which the fixture fills for a test and
 * clears again afterwards.
 */
#include "tests/game/gameplay/messenger/MessengerFixture.h"

#include "game/framework/AudioManager.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/EnumNames.h"
#include "game/gameplay/charainfo/CharaInfoModule.h"
#include "game/gameplay/charainfo/CharacterProfile.h"
#include "game/gameplay/friends/FriendsModule.h"
#include "game/gameplay/player/VoiceCheckContent.h"
#include "game/gameplay/talklist/Talk.h"
#include "game/gameplay/talklist/TalkAdContent.h"
#include "game/gameplay/talklist/TalkAdInventory.h"
#include "game/gameplay/talklist/TalkListModule.h"

#include "engine/render/Sprite.h"
#include "platform/FakeDevice.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace game::test {
namespace {

class CastViewsTest : public MessengerTest {
protected:
    void SetUp() override {
        MessengerTest::SetUp();
        FriendsModule::RegisterComponents();
        TalkListModule::RegisterComponents();
    }
    // The source and loader set by UseEntries capture the fixture and are held outside it. They
    // are cleared here because they would otherwise point at a destroyed object in the next test.
    void TearDown() override {
        TalkAdInventory::SetSource({});
        TalkAdInventory::SetSpriteLoader(nullptr);
        MessengerTest::TearDown();
    }

    // Gives null when the root, the path or the button component is missing, so a changed template
    // shows up as a null button.
    static engine::Button* ButtonAt(engine::GameObject* root, const char* path) {
        engine::GameObject* object = root ? root->Find(path) : nullptr;
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
    // Counts the dialogs of one kind directly under the canvas, which must already exist. Those
    // marked for destruction are left out, as they can remain among the children for a while after
    // closing.
    static int OpenDialogs(const char* name) {
        int count = 0;
        engine::GameObject* canvas = engine::GameObject::FindWithTag(DialogManager::DialogCanvasTag);
        for (engine::GameObject* child : canvas->Children()) {
            if (auto* dialog = child->GetComponent<DialogManager>();
                dialog && !child->IsDestroying() && EnumToName(dialog->DialogName()) == name) {
                ++count;
            }
        }
        return count;
    }
};

TEST_F(CastViewsTest, TheFavouriteMarkTakesNoTapOncePressed) {
    // The favourite has to be someone other than the character shown, since the mark on the
    // favourite's own profile starts out closed.
    CharacterManager::SaveFavoriteChara(Character::Chara1Quellin);
    CharacterProfile* profile = CharacterProfile::CreateDialog(Character::Chara2Dravisk, nullptr, nullptr);
    ASSERT_TRUE(profile);
    Frames(2);
    engine::Button* favourite = ButtonAt(profile->GetGameObject(), "Favorite");
    ASSERT_TRUE(favourite);
    EXPECT_TRUE(favourite->Interactable());
    favourite->Press();
    EXPECT_FALSE(favourite->Interactable());
    EXPECT_EQ(CharacterManager::GetFavoriteChara(), 2);
    // The favourite's own profile opens with the mark closed too.
    CharacterProfile* own = CharacterProfile::CreateDialog(Character::Chara2Dravisk, nullptr, nullptr);
    ASSERT_TRUE(own);
    EXPECT_FALSE(ButtonAt(own->GetGameObject(), "Favorite")->Interactable());
}

TEST_F(CastViewsTest, TheRestartAsksFirstAndRunsRetryOnceOnConfirm) {
    // Without a finished tutorial the same button opens an explanation instead of the
    // confirmation.
    PlayerManager::SaveTutorialFinish();
    int retries = 0;
    CharacterProfile* profile = CharacterProfile::CreateDialog(
        Character::Chara1Quellin, [&retries] { ++retries; }, nullptr);
    ASSERT_TRUE(profile);
    Frames(30);
    // Fetched while the profile is still showing; the object is kept and only made inactive when
    // the confirmation opens.
    engine::GameObject* dialog = profile->Dialog()->GetGameObject();
    ButtonAt(profile->GetGameObject(), "Retry")->Press();
    Frames(30);
    EXPECT_FALSE(dialog->ActiveSelf()) << "the profile steps aside for the confirmation";
    ASSERT_EQ(OpenDialogs("ResetRetry"), 1);
    engine::GameObject* confirm = engine::GameObject::FindByName("DialogCanvas/DialogBase(Clone)");
    ASSERT_TRUE(confirm);
    ButtonAt(confirm, "Dialog/ImgDialogBase/Buttons/RightInDialog")->Press();
    Frames(60);
    // A counter instead of a flag, so that a callback run twice by the confirmation and the
    // closing of the dialogs would be noticed.
    EXPECT_EQ(retries, 1);
}

// The same press as in the test above, but with the tutorial unfinished. No confirmation is
// offered, the profile stays in front and the callback is not run.
TEST_F(CastViewsTest, BeforeTheTutorialEndsTheRestartOnlyExplains) {
    int retries = 0;
    CharacterProfile* profile = CharacterProfile::CreateDialog(
        Character::Chara1Quellin, [&retries] { ++retries; }, nullptr);
    ASSERT_TRUE(profile);
    Frames(30);
    ButtonAt(profile->GetGameObject(), "Retry")->Press();
    Frames(30);
    EXPECT_EQ(OpenDialogs("TutorialNotComplete"), 1);
    EXPECT_EQ(OpenDialogs("ResetRetry"), 0);
    EXPECT_TRUE(profile->Dialog()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(retries, 0);
}

TEST_F(CastViewsTest, AVoiceFoundNowhereHidesTheMicrophoneAndTheButtonStaysUsable) {
    std::filesystem::create_directories(extraRoot_ + "/infos/nuvanuva");
    // Voice 7 has an entry, but the file it names does not exist, so the failure comes from
    // loading the file and not from a missing entry.
    std::ofstream(extraRoot_ + "/infos/nuvanuva/conf_voice.json") << R"({"7": "no_such_voice.ogg"})";
    // The next Instance() call builds a new manager that sees the table just written. The frame in
    // between lets the destruction finish first.
    engine::Destroy(AudioManager::Instance()->GetGameObject());
    Frames(1);
    EXPECT_FALSE(AudioManager::Instance()->PlayVoice(7, nullptr, 0.0f));
    engine::GameObject* canvas = engine::GameObject::FindWithTag(DialogManager::DialogCanvasTag);
    engine::GameObject* object = engine::Templates::Instantiate(VoiceCheckContent::TemplatePath, canvas);
    auto* panel = object ? object->GetComponent<VoiceCheckContent>() : nullptr;
    ASSERT_TRUE(panel);
    panel->TapVoice();
    EXPECT_FALSE(panel->IsMicShown());
    // The second tap shows that a failed first one does not leave the panel stuck or bring up the
    // microphone.
    panel->TapVoice();
    EXPECT_FALSE(panel->IsMicShown());
}

class TalkAdRowTest : public CastViewsTest {
protected:
    // Replaces the inventory and the set of pictures that can be loaded. The source hands out a
    // pointer to data_, so the entries live in the fixture and not in a local. A second call
    // changes what existing rows find at their next refresh.
    void UseEntries(nlohmann::json inventory, std::set<std::string> pictures) {
        data_ = {{"HouseAdInventory", std::move(inventory)}};
        pictures_ = std::move(pictures);
        TalkAdInventory::SetSource(
            {[this] { return &data_; },
             [](const nlohmann::json& e) { return e.value("ad_link", std::string()); }});
        TalkAdInventory::SetSpriteLoader([this](const std::string& name) -> std::shared_ptr<engine::Sprite> {
            // A name outside the set gives null, which stands for a picture that cannot be loaded.
            return pictures_.count(name) ? std::make_shared<engine::Sprite>() : nullptr;
        });
    }
    // Builds a new talk screen on each call, so rows made by repeated calls do not share a list.
    engine::GameObject* List() {
        engine::GameObject* object = engine::Templates::Instantiate("Prefabs/Screen/Talk", nullptr);
        return object ? object->Find("List/Viewport/Content") : nullptr;
    }
    nlohmann::json data_;
    std::set<std::string> pictures_;
};

TEST_F(TalkAdRowTest, ARowIsMadeOnlyForAnEntryWhosePictureLoadsAndShowsThatEntry) {
    UseEntries({{{"icon_img_name", "gone.png"}, {"pr_title", "Gone"}}}, {});
    EXPECT_EQ(TalkAdContent::Create(List()), nullptr) << "no blank row with an empty link";

    UseEntries({{{"icon_img_name", "a.png"},
                 {"pr_title", "A"},
                 {"pr_description", "DA"},
                 {"ad_link", "https://example.org/a"}},
                {{"icon_img_name", "b.png"}, {"pr_title", "B"}, {"ad_link", "https://example.org/b"}}},
               {"a.png", "b.png"});
    // Which entry is picked is left open, so the expected link is derived from the title on the
    // row. Several rounds give both entries a chance to appear.
    for (int i = 0; i < 8; ++i) {
        TalkAdContent* row = TalkAdContent::Create(List());
        ASSERT_TRUE(row);
        const std::string link =
            row->TextAdTitle() == "A" ? "https://example.org/a" : "https://example.org/b";
        EXPECT_EQ(row->AdLink(), link) << "the link belongs to the entry shown";
    }
}

TEST_F(TalkAdRowTest, OnlyWebLinksAreOpened) {
    UseEntries({{{"icon_img_name", "a.png"}, {"ad_link", "intent://evil#Intent;end"}}}, {"a.png"});
    TalkAdContent* row = TalkAdContent::Create(List());
    ASSERT_TRUE(row);
    platform::FakeDevice& device = *platform::Services::Fakes().device;
    device.Clear();
    // The link does not have a web scheme, so the tap must end without a call to the device.
    row->OpenLink();
    EXPECT_TRUE(device.Calls(platform::DeviceCall::Kind::Link).empty());
    UseEntries({{{"icon_img_name", "a.png"}, {"ad_link", "https://example.org/x"}}}, {"a.png"});
    // Refills the same row with the new entry. The single link recorded afterwards shows that the
    // tap uses the current entry and that the earlier tap left nothing behind.
    TalkAdContent::ChangeAd(row);
    row->OpenLink();
    const auto links = device.Calls(platform::DeviceCall::Kind::Link);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].url, "https://example.org/x");
}

TEST_F(TalkAdRowTest, AFailedRefreshKeepsTheShownEntry) {
    UseEntries({{{"icon_img_name", "a.png"}, {"pr_title", "A"}, {"ad_link", "https://example.org/a"}}},
               {"a.png"});
    TalkAdContent* row = TalkAdContent::Create(List());
    ASSERT_TRUE(row);
    UseEntries({{{"icon_img_name", "gone.png"}, {"pr_title", "Gone"}}}, {});
    // The picture of the only entry cannot be loaded, so the refresh returns null. Title and link
    // must both stay as they were; changing one of them would pair an advert with a link that is
    // not its own.
    EXPECT_EQ(TalkAdContent::ChangeAd(row), nullptr);
    EXPECT_EQ(row->TextAdTitle(), "A");
    EXPECT_EQ(row->AdLink(), "https://example.org/a");
}

} // namespace
} // namespace game::test
