/*
 * Checks the logic behind sharing a character's picture. ShareText fills a link into a text
 * template and names the picture, while StillPatterns steps through the picture layers listed for
 * one still in a JSON table. The template cases pin what must stay untouched, and the table cases
 * walk the patterns once round and feed in broken data.
 */
#include "game/framework/Constant.h"
#include "game/gameplay/charainfo/ShareText.h"
#include "game/gameplay/charainfo/StillPatterns.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(ShareText, OnlyTheLinkPlaceholderIsFilled) {
    struct Case {
        const char* format;
        const char* text;
    };
    // Only the exact characters {0} are replaced, wherever they stand. In {{0}} the inner three
    // are swapped and the outer braces stay, so this is no format-string parser.
    const Case cases[] = {
        {"看看 {0} #tag", "看看 https://l.example/s #tag"},
        {"{0}{0}", "https://l.example/shttps://l.example/s"},
        {"{ {1} }} {{0}} {", "{ {1} }} {https://l.example/s} {"},
        {"{0:d} {", "{0:d} {"},
        {"no link", "no link"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShareText::FillLink(c.format, "https://l.example/s"), c.text) << c.format;
    }
}

TEST(ShareText, StillUsesTheBackendTemplateUnlessEmpty) {
    EXPECT_EQ(ShareText::Still("", "L"), ShareText::FillLink(Constant::ShareTextStill, "L"));
    EXPECT_EQ(ShareText::Still("分享{0}{", "L"), "分享L{");
}

TEST(ShareText, ProfileIsHisLineAndTheCommonText) {
    const std::string text = ShareText::Profile(Character::Chara7Wyndel, "L");
    EXPECT_EQ(text, std::string(Constant::ShareTextProfile[6]) +
                        ShareText::FillLink(Constant::ShareTextCommonText, "L"));
    EXPECT_EQ(ShareText::PictureName("profile", 7), "profile07");
    EXPECT_EQ(ShareText::PictureName("still", 12), "still12");
}

TEST(StillPatterns, ThreePatternsCycleAndLoseTheirExtensions) {
    const auto table = nlohmann::ordered_json::parse(R"({
        "101": {"1": ["still1_cg_01.png"], "2": ["still1_cg_01.png", "still1_face_02.jpg"], "3": []},
        "1": {"1": ["chara1_base_01.png"]}
    })");
    // Still 1 reads the key "101", not "1". Current() is 0 until the first Next(), then runs 1, 2,
    // 3 and back to 1.
    StillPatterns still(table, 1);
    ASSERT_EQ(still.Count(), 3);
    EXPECT_EQ(still.Current(), 0);
    EXPECT_EQ(still.Next(), (std::vector<std::string>{"still1_cg_01"}));
    EXPECT_EQ(still.Next(), (std::vector<std::string>{"still1_cg_01", "still1_face_02"}));
    EXPECT_TRUE(still.Next().empty());
    EXPECT_EQ(still.Current(), 3);
    EXPECT_EQ(still.Next().size(), 1u);
    EXPECT_EQ(still.Current(), 1);
}

TEST(StillPatterns, AMissingOrDamagedEntryShowsNothing) {
    for (const char* json : {R"({})", R"({"102": 5})", R"([1, 2])", R"({"102": {"1": "x.png"}})"}) {
        StillPatterns still(nlohmann::ordered_json::parse(json), 2);
        EXPECT_TRUE(still.Next().empty()) << json;
    }
}

} // namespace
} // namespace game::test
