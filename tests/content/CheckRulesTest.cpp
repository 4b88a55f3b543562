// The checks themselves: small broken fixtures must be reported with their place.
#include <gtest/gtest.h>

#include "tests/content/ChatRoute.h"
#include "tests/content/ChatScriptCheck.h"
#include "tests/content/FontCheck.h"
#include "tests/content/MasterDataCheck.h"
#include "tests/content/StoryCheck.h"

namespace content_check {
namespace {

// Builds one route step with a single text message and three answers in the order bad, good,
// excellent. limeType is written only when it is not 0, so plain steps also show that a missing
// key is read as 0.
Json Step(double bad, double good, double ex, int limeType = 0) {
    Json step = {
        {"message", {{{"type", 0}, {"text", "hi"}}}},
        {"answer",
         {{{"text", "a"}, {"point", bad}}, {{"text", "b"}, {"point", good}}, {{"text", "c"}, {"point", ex}}}},
        {"timeType", 1}};
    if (limeType) {
        step["limeType"] = limeType;
    }
    return step;
}

TEST(GaugeTest, RoundsAndClampsLikeTheChatStore) {
    struct Case {
        float gauge, add, expected;
    };
    // 0.5 + 0.0625 is exactly 0.5625 in binary, so it tests the half case: 562.5 rounds away from
    // zero to 563. The first two cases test the clamps, 1.05 down to 1 and -0.15 up to 0, and the
    // last lands on the 0.8 date threshold.
    for (const Case& c : {Case{0.95f, 0.1f, 1.0f}, Case{0.05f, -0.2f, 0.0f}, Case{0.5f, 0.0625f, 0.563f},
                          Case{0.7995f, 0.0005f, 0.8f}}) {
        EXPECT_FLOAT_EQ(GaugeAfter(c.gauge, c.add), c.expected) << c.gauge << " + " << c.add;
    }
}

TEST(EndingTableTest, FollowsTheLimeTypeRules) {
    struct Case {
        int type, answer;
        float gauge;
        Ending expected;
    };
    // The cases at 0.8 and 0.79 pin the date threshold as inclusive. Type 5 with a bad answer at
    // 0.9 shows that a high gauge does not save a bad answer, and type 4 that a good answer is not
    // enough there.
    const Case cases[] = {{0, kBad, 0.0f, Ending::Continue},       {1, kBad, 0.5f, Ending::BadEnd1},
                          {1, kGood, 0.5f, Ending::Continue},      {2, kGood, 0.5f, Ending::BadEnd1},
                          {2, kExcellent, 0.5f, Ending::Continue}, {3, kBad, 0.5f, Ending::BadEnd2},
                          {4, kGood, 0.9f, Ending::BadEnd2},       {5, kGood, 0.8f, Ending::DateEnd},
                          {5, kGood, 0.79f, Ending::BadEnd2},      {5, kBad, 0.9f, Ending::BadEnd2},
                          {6, kGood, 0.9f, Ending::BadEnd2},       {6, kExcellent, 0.8f, Ending::DateEnd},
                          {6, kExcellent, 0.79f, Ending::BadEnd2}};
    for (const auto& c : cases) {
        EXPECT_EQ(EndingFor(c.type, c.answer, c.gauge), c.expected)
            << "type " << c.type << " answer " << c.answer;
    }
}

// Holds a script that passes, rebuilt by SetUp for each test, so a test can break single places
// and know that the resulting faults come from its own edits.
class ChatScriptFaultTest : public ::testing::Test {
protected:
    // Gives the twelve characters the same 12 steps, the smallest allowed length. Excellent
    // answers sum to 1.08 and clamp to 1.0, and good answers sum to 0.78, inside 0.75 to 0.9.
    void SetUp() override {
        Json steps = Json::array();
        for (int i = 0; i < 12; ++i) {
            // Types 1, 3 and 5 at steps 4, 8 and 11 make both bad ends reachable and close the
            // chat at the last step, as CheckRouteGauges requires.
            steps.push_back(Step(-0.04, 0.065, 0.09, i == 4 ? 1 : (i == 8 ? 3 : (i == 11 ? 5 : 0))));
        }
        const Json ending = {{{"myFlag", false}, {"lime", {{{"type", 0}, {"text", "bye"}}}}}};
        for (const char* name : {"Chara1Quellin", "Chara2Dravisk", "Chara3Ombrel", "Chara4Quellin",
                                 "Chara5Fennick", "Chara6Grallow", "Chara7Wyndel", "Chara8Parvo",
                                 "Chara9Lisket", "Chara10Corvey", "Chara11Idrane", "Chara12Ebbert"}) {
            lime["lime"][name] = steps;
            for (const char* group : {"BadEnd1", "BadEnd2", "DateEnd"}) {
                lime[group][name] = ending;
            }
        }
        // Types 2, 4 and 6 appear in one character so the cast covers 1 to 6.
        lime["lime"]["Chara2Dravisk"][4]["limeType"] = 2;
        // With types 2, 4 and 6 GoodPathChoice takes the excellent answer three times, so this
        // good path is 9 x 0.065 + 3 x 0.09 = 0.855, still in range.
        lime["lime"]["Chara2Dravisk"][8]["limeType"] = 4;
        lime["lime"]["Chara2Dravisk"][11]["limeType"] = 6;
        // Two empty arrays are valid and have equal length. They name no pictures, so the empty
        // manifests give no fault, and photoCount is 0, which puts even photo number 0 out of
        // range.
        img = {{"Thumb", Json::array()}, {"Img", Json::array()}};
    }
    Json lime, img;
    Manifests manifests;
    Faults faults;
};

TEST_F(ChatScriptFaultTest, AValidFixturePasses) {
    CheckChatScript(lime, img, manifests, faults);
    EXPECT_TRUE(faults.Empty()) << faults.Report();
}

// Each edit goes to a different character, so one break cannot hide another. Some edits cause
// further faults, such as the lost date end of Chara5Fennick, but the test only looks for the ones
// it names.
TEST_F(ChatScriptFaultTest, FaultsNameTheirPlace) {
    lime["lime"]["Chara3Ombrel"][2]["answer"].erase(2);
    lime["lime"]["Chara4Quellin"][3]["timeType"] = 3;
    lime["lime"]["Chara5Fennick"][11].erase("limeType");
    lime["lime"]["Chara6Grallow"][1]["message"][0] = {{"type", 1}, {"num", 0}};
    lime["lime"]["Chara7Wyndel"][0]["answer"][1]["text"] = "●●●？";
    lime["DateEnd"].erase("Chara8Parvo");
    CheckChatScript(lime, img, manifests, faults);
    EXPECT_TRUE(faults.Contains("lime/Chara3Ombrel[2]: needs exactly three answers")) << faults.Report();
    EXPECT_TRUE(faults.Contains("lime/Chara4Quellin[3]: timeType must be 0, 1 or 2")) << faults.Report();
    EXPECT_TRUE(faults.Contains("lime/Chara5Fennick[11]: the last step must end the chat"))
        << faults.Report();
    EXPECT_TRUE(faults.Contains("lime/Chara6Grallow[1].message[0]: photo number 0 is not in LimeImgName"))
        << faults.Report();
    EXPECT_TRUE(faults.Contains("lime/Chara7Wyndel[0].answer[1]: answers are shown unreplaced"))
        << faults.Report();
    EXPECT_TRUE(faults.Contains("DateEnd/Chara8Parvo: ending group missing")) << faults.Report();
}

TEST_F(ChatScriptFaultTest, GaugesOutOfRangeAreReported) {
    // At 0.84 the route still reaches the date end and the good path stays in range, so only the
    // 0.95 floor is broken.
    for (auto& step : lime["lime"]["Chara9Lisket"]) {
        step["answer"][2]["point"] = 0.07; // 12 x 0.07 = 0.84 < 0.95
        step["answer"][1]["point"] = 0.07;
    }
    for (auto& step : lime["lime"]["Chara10Corvey"]) {
        step["answer"][1]["point"] = 0.05; // good path 0.6
    }
    CheckChatScript(lime, img, manifests, faults);
    EXPECT_TRUE(faults.Contains("lime/Chara9Lisket: the all-excellent path reaches only 0.84"))
        << faults.Report();
    EXPECT_TRUE(faults.Contains("lime/Chara10Corvey: the good path lands at 0.6")) << faults.Report();
}

// Starts from 15 equal cells and damages cells 2 to 7 one by one, so the cell number in a fault
// tells which edit caused it. The tables know only id 1 or are empty, which makes voice 9, name 7
// and pattern 2 unknown.
TEST(StoryFaultTest, CellRulesAreReported) {
    Scenario s;
    s.background = {{"1", {{"file_name", "bg_park.png"}}}};
    s.displayName = {{"1", {{"name", "x"}}}};
    s.voice = Json::object();
    s.se = Json::object();
    s.bgm = Json::object();
    s.pattern = {{"1", {{"1", {"chara1_base_01.png"}}}}};
    Json chapter = Json::array();
    for (int i = 0; i < 15; ++i) {
        chapter.push_back(
            {{"bg_id", {1}}, {"effect_duration", 0.5}, {"is_box_visible", true}, {"text", "line"}});
    }
    chapter[2].erase("is_box_visible");
    chapter[3]["bg_id"] = Json::array();
    chapter[4]["voice"] = {{{"voice_id", 9}, {"repeat_flg", false}}};
    // No later cell has an effect, so nothing can open the eyelids again; the auto flag on the
    // same cell gives the second fault.
    chapter[5]["multi_effect"] = {{{"id", 3}, {"value_id", 1}}};
    chapter[5]["auto"] = true;
    chapter[6]["name_id"] = 7;
    chapter[7]["character"] = {{{"character_id", 1}, {"pattern_id", 2}}};
    Faults faults;
    CheckStory("chara01.json", Json::array({chapter, chapter}), s, Manifests(), faults);
    EXPECT_TRUE(faults.Contains("chara01.json: chapter 0 cell 2: a line cell must show its text window"))
        << faults.Report();
    EXPECT_TRUE(faults.Contains("chapter 0 cell 3: every cell needs a bg_id")) << faults.Report();
    EXPECT_TRUE(faults.Contains("chapter 0 cell 4: voice_id 9 is not in conf_voice")) << faults.Report();
    EXPECT_TRUE(faults.Contains("chapter 0: eyelids closed without a later open")) << faults.Report();
    EXPECT_TRUE(faults.Contains("chapter 0 cell 5: an auto cell waits for ever while the eyelids are closed"))
        << faults.Report();
    EXPECT_TRUE(faults.Contains("chapter 0 cell 6: name_id 7 is not in conf_display_name"))
        << faults.Report();
    EXPECT_TRUE(faults.Contains("chapter 0 cell 7: picture 1 pattern 2 is not in conf_character"))
        << faults.Report();
    EXPECT_TRUE(faults.Contains("chapter 0 cell 0: no placeholder picture Sprites/Story/Background/bg_park"))
        << faults.Report();
}

TEST(PatternFaultTest, BaseOrderEyesAndAtlasesAreReported) {
    Manifests manifests;
    Faults loadFaults;
    manifests.Add("m.json",
                  {{"atlases",
                    {{{"path", "SpriteAtlas/Character2"},
                      {"sprites",
                       {{{"name", "chara2_base_01"},
                         {"w", 8},
                         {"h", 8},
                         {"shape", "rect"},
                         {"color", "#000000"},
                         {"label", "b"}},
                        {{"name", "chara2_me_01"},
                         {"w", 8},
                         {"h", 8},
                         {"shape", "rect"},
                         {"color", "#000000"},
                         {"label", "e"}}}}}}}},
                  loadFaults);
    ASSERT_TRUE(loadFaults.Empty()) << loadFaults.Report();
    // The eye part stands before the base part, and the manifest above has only frame 01 of the
    // eyes. The table holds just picture 2, so picture 101 is reported as missing too.
    const Json table = {{"2", {{"1", {"chara2_me_01.png", "chara2_base_01.png"}}}}};
    Faults faults;
    CheckPatternTable(table, manifests, faults);
    EXPECT_TRUE(faults.Contains("2/1[1]: the \"_base\" part must come first")) << faults.Report();
    EXPECT_TRUE(faults.Contains("2/1[0]: blink frame chara2_me_02 missing from SpriteAtlas/Character2"))
        << faults.Report();
    EXPECT_TRUE(faults.Contains("conf_character.json: 101: missing")) << faults.Report();
}

TEST(MasterDataFaultTest, QuestAndShopFaultsAreReported) {
    Faults faults;
    // The first quest names an unknown save file, the second reuses quest_id 1 and gives item_no
    // 3, and the list has no IsShowAfterStory12 quest, so one call yields the four expected
    // faults.
    CheckQuests(
        Json::array(
            {{{"quest_id", 1},
              {"title", "t"},
              {"conditions",
               {{"need", 1},
                {"file_name", "nowhere"},
                {"key", "LoginDayCount"},
                {"count", 1},
                {"item_no", 0},
                {"gift_count", 1}}}},
             {{"quest_id", 1},
              {"title", "t"},
              {"conditions",
               {{"need", 1}, {"method", "Missing"}, {"count", 1}, {"item_no", 3}, {"gift_count", 1}}}}}),
        faults);
    EXPECT_TRUE(faults.Contains("Quest.json: [0]: file_name nowhere is no save file")) << faults.Report();
    EXPECT_TRUE(faults.Contains("Quest.json: [1]: quest_id must be a unique")) << faults.Report();
    EXPECT_TRUE(faults.Contains("Quest.json: [1]: item_no must be 0")) << faults.Report();
    EXPECT_TRUE(faults.Contains("no quest on IsShowAfterStory12")) << faults.Report();
    Faults shopFaults;
    CheckShop({{"ConsumableTab", Json::array()}, {"PermanentTab", Json::array()}}, Manifests(), shopFaults);
    EXPECT_TRUE(shopFaults.Contains("PermanentTab: has no time-sale card")) << shopFaults.Report();
}

TEST(FontFaultTest, MissingCharactersAreNamedOnce) {
    const std::set<char32_t> font = ReadFontList("小花\n●");
    Faults faults;
    CheckFontCoverage("Tips.json", Json::array({{{"title", "小花花"}, {"description", "小草草"}}}), font,
                      faults);
    // The title uses only listed characters and the description repeats one unlisted character, so
    // a count of 1 shows that the repeat is not reported again.
    ASSERT_EQ(faults.Count(), 1u) << faults.Report();
    EXPECT_TRUE(faults.Contains("Tips.json: [0]/description: character U+8349 is not in the font list"))
        << faults.Report();
}

} // namespace
} // namespace content_check
