/*
 * Tests the small text, number and enum helpers of the framework, mostly as tables of input and
 * expected output. Much of it concerns the several ways of measuring a string: by characters, by
 * Shift_JIS bytes, or by what a layout can show. The support mail test swaps in fake platform
 * services, and the font list test works in a temporary content root. Each puts back the shared
 * state it lists at its end.
 */
#include "TempFolder.h"

#include "game/framework/Common.h"
#include "game/framework/GameRandom.h"
#include "game/framework/TextExtension.h"
#include "game/framework/TextFontCheck.h"
#include "game/framework/Utility.h"

#include "platform/Services.h"

#include <set>

namespace game {
namespace {

// The explicit -1 lets the conversions be tried on a negative value as well.
GAME_ENUM(TestItem, None = -1, Candy = 0, HintGlasses = 1)

TEST(CommonTest, Validators) {
    // Only ASCII digits and lower-case letters pass, and at least one character is needed.
    // Capitals, a hyphen and full-width digits fail.
    const std::vector<std::pair<std::string, bool>> eiSuuji = {
        {"", false}, {"abc123", true}, {"ABC", false}, {"abc-1", false}, {"１２３", false}, {"a", true}};
    for (const auto& [text, expected] : eiSuuji) {
        EXPECT_EQ(Common::IsEiSuuji(text), expected) << text;
    }
    // Latin letters, hiragana, katakana and half-width katakana may be mixed, but kanji may not.
    // Unlike the check above, an empty text passes.
    EXPECT_TRUE(Common::IsNameValidate("Hanaはなハナｱ"));
    EXPECT_TRUE(Common::IsNameValidate(""));
    EXPECT_FALSE(Common::IsNameValidate("小花"));
    // The long vowel mark counts as kana.
    EXPECT_TRUE(Common::IsHiraganaOrKatakana("はなハナー"));
    EXPECT_FALSE(Common::IsHiraganaOrKatakana("Hana"));
}

TEST(CommonTest, RandomPicksAreDistinct) {
    // A fixed seed makes the picks the same on every run.
    GameRandom::Seed(7);
    // Twelve picks from 1 to 12 leave no room for a repeat, so this must be a permutation, with
    // both ends included.
    const std::vector<int> picks = Common::GetRandNumbers(1, 12, 12);
    EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 12u);
    EXPECT_EQ(*std::min_element(picks.begin(), picks.end()), 1);
    EXPECT_EQ(*std::max_element(picks.begin(), picks.end()), 12);
    // Only 3, 4 and 5 are available, so asking for nine gives three.
    EXPECT_EQ(Common::GetRandNumbers(3, 5, 9).size(), 3u); // guarded
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(Utility::IsHitRandomly(0));
        EXPECT_TRUE(Utility::IsHitRandomly(100));
    }
}

TEST(CommonTest, EnumConversions) {
    // This conversion ignores case, while the one in Utility needs the exact spelling. An unknown
    // name gives no value in either.
    EXPECT_EQ(Common::ConvertNameToEnum<TestItem>("hintglasses"), TestItem::HintGlasses);
    EXPECT_EQ(Common::ConvertNameToEnum<TestItem>("Nothing"), std::nullopt);
    EXPECT_EQ(Utility::StringToEnum<TestItem>("Candy"), TestItem::Candy);
    EXPECT_EQ(Utility::StringToEnum<TestItem>("candy"), std::nullopt);
    EXPECT_EQ(Common::ConvertEnumToName<TestItem>(-1), "None");
    EXPECT_EQ(Common::ConvertIntToEnum<TestItem>(1), TestItem::HintGlasses);
}

TEST(CommonTest, SupportMail) {
    engine::Settings::Current().Set("/support/mailAddress", "help@example.invalid");
    const SupportMailDevice device{"Pixel 7", "Android OS 14 / API-34", "1.0.3", "Chinese"};
    // The fixed part of the body: twelve line breaks leave room for the message, and the device
    // lines follow.
    const std::string head = "\n---------▼お問合わせ内容▼---------\n" + std::string(12, '\n') +
                             "---------以下の内容はそのままで---------\n\n"
                             "Device   : Pixel 7\nOS       : Android OS 14 / API-34\nVer      : 1.0.3\n"
                             "Language : Chinese\n";
    const SupportMail withKey = Common::BuildSupportMail("Davo", "u123", device);
    EXPECT_EQ(withKey.subject, "【Davo ver1.0.3】お問い合わせ");
    EXPECT_EQ(withKey.body, head + "ユーザーID: u123");
    EXPECT_EQ(withKey.address, "help@example.invalid");
    // Without a user id the last line is left out entirely. An empty app name still leaves its
    // space in the subject.
    const SupportMail noKey = Common::BuildSupportMail("", "", device);
    EXPECT_EQ(noKey.subject, "【 ver1.0.3】お問い合わせ");
    EXPECT_EQ(noKey.body, head);

    platform::FakeServices fakes = platform::Services::InstallFakes();
    // A model name of its own shows that the mailer fills in the body from the current device.
    fakes.device->SetDeviceModel("Desk");
    EXPECT_TRUE(Common::OpenMailer("Davo", ""));
    const auto mails = fakes.device->Calls(platform::DeviceCall::Kind::Mail);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(mails[0].body.find("Device   : Desk\n"), std::string::npos);
    // When the device cannot open a mail, the result is false.
    fakes.device->SetCanOpen(false);
    EXPECT_FALSE(Common::OpenMailer("Davo", ""));
    // The fakes are global, so they are removed before other tests run.
    platform::Services::Reset();
}

TEST(TextFontCheckTest, ShiftJisByteCount) {
    // Half-width characters count one and the others two. The last row adds up as 1 + 2 + 1 + 2 =
    // 6.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0},       {"abc", 3}, {"ｱｲｳ", 3}, // half-width katakana
        {"小花", 4},                           // kanji
        {"はな", 4},                           // hiragana
        {"ＡＢ", 4},                           // full-width Latin
        {"們", 2},                             // in code page 932
        {"妳", 2},                             // not in Shift_JIS: counted as one full-width character
        {"😀", 2},                              // outside the basic plane
        {"A小ｱ妳", 6},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(TextFontCheck::GetSJISByteCount(text), bytes) << text;
    }
    // For a single character outside the code page the answer is 0; the count over a whole text
    // turns that into 2.
    EXPECT_EQ(TextFontCheck::SJISBytesOf(U'妳'), 0);
    EXPECT_EQ(TextFontCheck::SJISBytesOf(U'小'), 2);
}

class FontListTest : public test::TempFolderTest {};

TEST_F(FontListTest, NameCharactersAgainstTheFontList) {
    TextFontCheck::ClearCache();
    // The folder does not exist, so there is no list. Every check of a non-empty name must then
    // fail, and the log says why.
    engine::AppPaths::SetContentDirs({root_ + "/none"});
    EXPECT_FALSE(TextFontCheck::IsNameValidate("a"));
    EXPECT_NE(engine::Log::Captured().find("TextFontDataファイルが存在しません"), std::string::npos);
    std::filesystem::create_directories(root_ + "/content/infos/TextFont");
    WriteFile(root_ + "/content/infos/TextFont/TextFontData.txt", "abc小花\n");
    // The cache is not cleared in between: a failed load must not be remembered, or the list
    // written just now would go unseen.
    engine::AppPaths::SetContentDirs({root_ + "/content"});
    EXPECT_TRUE(TextFontCheck::IsNameValidate(""));
    EXPECT_TRUE(TextFontCheck::IsNameValidate("小花abc"));
    EXPECT_FALSE(TextFontCheck::IsNameValidate("小花d"));
    // The list is kept beyond this test, so it is dropped here; otherwise later checks would use
    // these few characters.
    TextFontCheck::ClearCache();
}

TEST(UtilityTest, KeyValueListsAsJson) {
    const std::vector<std::pair<TestItem, int>> pairs = {{TestItem::Candy, 1}, {TestItem::HintGlasses, 2}};
    const std::string json = Utility::ParseKvpArrayToJson(pairs);
    EXPECT_EQ(json, R"([{"Candy":1},{"HintGlasses":2}])");
    // Reading the JSON back gives the same pairs in the same order.
    EXPECT_EQ((Utility::JSONArrayToKvpArray<TestItem, int>(nlohmann::json::parse(json))), pairs);
    EXPECT_EQ(Utility::ParseKvpArrayToJson(std::vector<std::pair<TestItem, int>>{}), "[]");
    // An empty array is a valid result holding no pairs, whereas one unknown name makes the whole
    // conversion fail with no value.
    EXPECT_TRUE((Utility::JSONArrayToKvpArray<TestItem, int>(nlohmann::json::array())->empty()));
    EXPECT_EQ((Utility::JSONArrayToKvpArray<TestItem, int>(nlohmann::json::parse(R"([{"Cake":1}])"))),
              std::nullopt);
    const std::vector<std::pair<std::string, std::string>> texts = {{"a", "x"}};
    EXPECT_EQ(Utility::ParseKvpArrayToJson(texts), R"([{"a":"x"}])");
}

TEST(UtilityTest, Substrings) {
    // Counts characters, not the bytes of the UTF-8 text: three characters here take seven bytes.
    EXPECT_EQ(Utility::SubstringAtCount("小花abc", 3), "小花a");
    EXPECT_EQ(Utility::SubstringAtCount("ab", 5), "ab");
    // The limit is in Shift_JIS bytes: 2 + 2 + 1 fills five. With three, the second kanji would
    // reach four, so it is dropped whole and never split.
    EXPECT_EQ(Utility::SubstringAtByte("小花abc", 5), "小花a");
    EXPECT_EQ(Utility::SubstringAtByte("小花abc", 3), "小");
    EXPECT_EQ(Utility::SubstringAtByte("小花abc", 0), "");
}

TEST(TextExtensionTest, EllipsisFit) {
    const std::string thirty = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    // The number is how many characters fit, dots included. Twenty of thirty keeps 17 and adds
    // three dots; a text that fits is left alone. Below three, the dots themselves are cut.
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {
            thirty,
            20,
            "一二三四五六七八九十一二三四五六七...",
        },
        {thirty, 30, thirty},
        {thirty, 40, thirty},
        {"abcdef", 3, "..."},
        {"abcdef", 2, ".."},
        {"abcdef", 0, ""},
        {"", 0, ""},
    };
    for (const auto& [value, visible, expected] : cases) {
        EXPECT_EQ(TextExtension::SetTextWithEllipsis(value, visible), expected) << value << " " << visible;
    }
    // With a measure from the layout: here, six characters fit.
    EXPECT_EQ(TextExtension::SetTextWithEllipsis("abcdefghij", [](std::string_view) { return 6; }), "abc...");
}

} // namespace
} // namespace game
