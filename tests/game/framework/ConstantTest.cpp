/*
 * Pins down the exact results of text formatting, colour parsing and JSON loading. The text and
 * colour tests call static functions and compare whole values. The JSON tests write files into a
 * temporary content folder and load them by name without the extension. JsonManager keeps loaded
 * trees between calls, so its fixture unloads the names it uses before each test.
 */
#include "TempFolder.h"

#include "game/framework/Colors.h"
#include "game/framework/Constant.h"
#include "game/framework/JsonManager.h"
#include "game/framework/StringExtension.h"

#include "engine/util/Format.h"

namespace game {
namespace {

TEST(ConstantTest, CompositeAndNumberFormatsOfTheTexts) {
    const std::string link = "https://example.invalid/app";
    // The minutes and seconds are padded to two digits: 5 and 7 become 05:07, while 12 and 30 stay
    // as they are.
    EXPECT_EQ(engine::Format(Constant::HeartFullRecover, 5, 7), "05:07後\n就能回復體力");
    EXPECT_EQ(engine::Format(Constant::HeartFullRecover, 12, 30), "12:30後\n就能回復體力");
    EXPECT_EQ(engine::Format(Constant::TimeSaleSamPriceText, "NT$", "1,490"), "NT$1,490");
    EXPECT_EQ(engine::Format("{0:#,0}", 1234567), "1,234,567");
    EXPECT_EQ(engine::Format(Constant::SubTitleFriendCount, 12), "好友（12)");
    EXPECT_EQ(engine::Format(Constant::UseItemConfirm, "糖果"), "要使用糖果嗎？");
    // The expected text is the profile line at index 11 followed by the common part, with the link
    // set in the middle of it. A changed line break in either constant fails here.
    EXPECT_EQ(std::string(Constant::ShareTextProfile[11]) +
                  engine::Format(Constant::ShareTextCommonText, link),
              "像不良少年的學弟傳來了訊息「有事想問\n妳」…！？\n▼Solvara～Mirelune！～\n" + link +
                  "\n\n#Solvara #Mirelune");
    EXPECT_EQ(Constant::MobileNotificationRegular(4, "秋山 晴"), "秋山 晴：●●●！在睡覺嗎？");
    EXPECT_EQ(Constant::HeaderTitle(5), "我的頁面");
    // Index 0 has no title and gives an empty string.
    EXPECT_EQ(Constant::HeaderTitle(0), "");
    EXPECT_EQ(EnumToName(Constant::TimeSaleType::EndFinish), "EndFinish");
    EXPECT_EQ(static_cast<int>(Constant::ShakeScreen::Long), 3);
}

struct ColorCase {
    std::string code;
    engine::Color color;
};

TEST(ColorsTest, HtmlCodes) {
    // In the short forms each digit is doubled, so #f0a reads as ff, 00, aa. A fourth digit, or a
    // fourth pair in the long form, is the alpha: #f0a8 ends in 88. Upper and lower case digits
    // both work, and so does a colour name.
    const std::vector<ColorCase> cases = {
        {"#2d2d2d", engine::Color::FromBytes(0x2d, 0x2d, 0x2d)},
        {"#DED1D3", engine::Color::FromBytes(0xde, 0xd1, 0xd3)},
        {"#f0a", engine::Color::FromBytes(0xff, 0x00, 0xaa)},
        {"#f0a8", engine::Color::FromBytes(0xff, 0x00, 0xaa, 0x88)},
        {"#ff33b080", engine::Color::FromBytes(0xff, 0x33, 0xb0, 0x80)},
        {"Red", engine::Color::FromBytes(0xff, 0, 0)},
    };
    for (const ColorCase& c : cases) {
        EXPECT_EQ(StringExtension::ToColor(c.code), c.color) << c.code;
    }
    EXPECT_EQ(Colors::DialogCharaProfile(), engine::Color::FromBytes(0xe3, 0x39, 0x5c));
    EXPECT_EQ(Colors::MobileNotification(), engine::Color::FromBytes(0xff, 0x33, 0xb0));
    engine::Log::SetCapture(true);
    engine::Log::ClearCapture();
    // Wrong length, non-hex digits, empty text, a missing # and an unknown name all give zero in
    // every channel, alpha included, rather than an exception.
    for (const char* bad : {"#12", "#ggg", "", "2d2d2d", "notacolor"}) {
        EXPECT_EQ(StringExtension::ToColor(bad), engine::Color(0, 0, 0, 0)) << bad;
    }
    EXPECT_NE(engine::Log::Captured().find("Unknown color code... #ggg"), std::string::npos);
    engine::Log::SetCapture(false);
}

class JsonManagerTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        contentDir_ = root_ + "/content";
        std::filesystem::create_directories(contentDir_ + "/infos/nuvanuva");
        engine::AppPaths::SetContentDirs({contentDir_});
        // A tree left over from an earlier test would be returned instead of the file the current
        // test writes.
        for (const char* name : {"TestQuest", "TestLater", "TestBroken", "nuvanuva/test_conf"}) {
            JsonManager::UnLoad(name);
        }
    }
    std::string contentDir_;
};

TEST_F(JsonManagerTest, LoadsOnceAndShares) {
    // The file starts with a UTF-8 byte order mark, which the loader has to skip. Key b stands
    // before a so that a sorting parser would fail the order check.
    WriteFile(contentDir_ + "/infos/TestQuest.json", "\xEF\xBB\xBF{\"b\":1,\"a\":2}");
    const JsonManager::Tree first = JsonManager::Load("TestQuest");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->begin().key(), "b"); // members keep the file's order
    WriteFile(contentDir_ + "/infos/TestQuest.json", R"({"changed":true})");
    // This compares the pointers: the file has changed, yet the same shared tree comes back.
    // Passing true below forces a new read.
    EXPECT_EQ(JsonManager::Load("TestQuest"), first);
    EXPECT_TRUE(JsonManager::Load("TestQuest", true)->contains("changed"));
    WriteFile(contentDir_ + "/infos/nuvanuva/test_conf.json", "[1]");
    EXPECT_TRUE(JsonManager::Load("nuvanuva/test_conf"));
}

// A failed load must not be remembered. TestLater gives null while its file is missing, and a
// plain Load finds it once the file is written, with no reload flag.
TEST_F(JsonManagerTest, MissingOrBrokenFileGivesNoneAndIsLookedForAgain) {
    EXPECT_EQ(JsonManager::Load("TestLater"), nullptr);
    EXPECT_NE(engine::Log::Captured().find("infos/TestLater"), std::string::npos);
    WriteFile(contentDir_ + "/infos/TestLater.json", "{}");
    EXPECT_NE(JsonManager::Load("TestLater"), nullptr);
    WriteFile(contentDir_ + "/infos/TestBroken.json", "{not json");
    EXPECT_EQ(JsonManager::Load("TestBroken"), nullptr);
    EXPECT_EQ(JsonManager::Load("../secret"), nullptr);
}

} // namespace
} // namespace game
