/*
 * Checks the parts that make up the talk list: the time label, the order of rows, the line shown
 * in each row, the place of the ad row and the choice of a house ad. The label, order and row text
 * are worked out from plain values passed in, including the current time, so no real clock is
 * involved. The ad inventory instead reads its data, link and picture through replaceable hooks,
 * which its fixture sets and takes away again.
 */
#include "tests/game/gameplay/cast/CastFixture.h"

#include "game/gameplay/talklist/TalkAdInventory.h"
#include "game/gameplay/talklist/TalkAdPlacement.h"
#include "game/gameplay/talklist/TalkListOrder.h"
#include "game/gameplay/talklist/TalkRowText.h"
#include "game/gameplay/talklist/TalkTimeLabel.h"

#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <set>

namespace game::test {
namespace {

struct TimeCase {
    const char* time;
    const char* now;
    const char* label;
};

TEST(TalkTimeLabel, TodayYesterdayOlderAndCorrupt) {
    // The calendar date decides, not the time passed: one second before midnight already counts as
    // another day. Today shows hours and minutes, any other day shows month and day without the
    // year. A time that is not exactly in the 19-character form gives an empty label.
    const TimeCase cases[] = {
        {"2026-06-01 09:05:00", "2026-06-01 23:59:59", "09:05"},  // today
        {"2026-05-31 23:59:59", "2026-06-01 00:00:00", "05-31"},  // yesterday
        {"2025-12-24 18:30:00", "2026-06-01 12:00:00", "12-24"},  // older
        {"2025-06-01 18:30:00", "2026-06-01 12:00:00", "06-01"},  // same day a year before
        {"", "2026-06-01 12:00:00", ""},                          // corrupt: empty
        {"06-01 18:30", "2026-06-01 12:00:00", ""},               // corrupt: short
        {"2026-06-01T18:30:00", "2026-06-01 12:00:00", ""},       // corrupt: other shape
        {"2026-06-01 18:30:00 extra", "2026-06-01 12:00:00", ""}, // corrupt: long
        {"2026-06-01 18:30:00", "", "06-01"},                     // unreadable clock: another day
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(TalkTimeLabel::ConfirmTime(c.time, c.now), c.label) << c.time << " at " << c.now;
    }
}

TEST(TalkListOrder, NewestFirstThenLowerStateThenNumber) {
    using E = TalkListOrder::Entry;
    // Character 2 has the newest time. Characters 3, 4 and 6 tie at 10:00, where Wait comes before
    // Send, so 4 leads, and 3 and 6 follow by number. The empty time of 5 sorts behind every real
    // one.
    std::vector<E> entries = {
        {Character::Chara3Ombrel, "2026-06-01 10:00:00", TalkState::Send},
        {Character::Chara1Quellin, "2026-05-30 10:00:00", TalkState::Wait},
        {Character::Chara4Quellin, "2026-06-01 10:00:00", TalkState::Wait},
        {Character::Chara2Dravisk, "2026-06-01 11:00:00", TalkState::DateEnd},
        {Character::Chara6Grallow, "2026-06-01 10:00:00", TalkState::Send},
        {Character::Chara5Fennick, "", TalkState::Send},
    };
    TalkListOrder::Sort(entries);
    std::vector<int> order;
    for (const E& e : entries) {
        order.push_back(CharacterNumber(e.character));
    }
    EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 6, 1, 5}));
}

class TalkRowTextTest : public CastTest {
protected:
    void SetUp() override {
        CastTest::SetUp();
        // Two script steps: the first ends in a text message, the second in a picture. The run of
        // three dots marks where the player's name is put in.
        script_ = nlohmann::ordered_json::parse(R"([
            {"message": [{"type": 0, "text": "早安"}, {"type": 0, "text": "●●●，妳在嗎？"}],
             "answer": [{"text": "不在"}, {"text": "在喔●●●"}, {"text": "●●●在這裡"}]},
            {"message": [{"type": 0, "text": "看這個"}, {"type": 1, "num": 3}],
             "answer": [{"text": "a"}, {"text": "b"}, {"text": "c"}]}
        ])");
    }
    // Only the state and the choices vary between cases; the names and times are fixed, with both
    // times on the same day, so a valid row shows 08:15.
    TalkRowText::Input Input(TalkState state, std::vector<int> history) {
        TalkRowText::Input input;
        input.state = state;
        input.choiceHistory = std::move(history);
        input.steps = TalkManager::Node(script_);
        input.characterName = "阿奎";
        input.playerName = "小花";
        input.latestTime = "2026-06-01 08:15:00";
        input.now = "2026-06-01 12:00:00";
        return input;
    }
    nlohmann::ordered_json script_;
};

TEST_F(TalkRowTextTest, EachStateShowsItsLineAndTime) {
    struct Case {
        TalkState state;
        std::vector<int> history;
        const char* message;
        const char* time;
        bool hideUnread;
    };
    // With n choices made, Wait shows the player's own last answer from step n-1, and Send shows
    // the last message of step n. So {1} while waiting picks answer 1 of step 0, and {0} in Send
    // reaches step 1, whose picture becomes a line with the character's name. Indexes beyond the
    // script give an empty line but keep the time.
    const Case cases[] = {
        {TalkState::Wait, {1}, "在喔小花", "08:15", true},
        {TalkState::Wait, {2}, "小花在這裡", "08:15", true},
        {TalkState::Send, {}, "小花，妳在嗎？", "08:15", false},
        {TalkState::Send, {0}, "阿奎傳送了照片", "08:15", false},
        {TalkState::BadEnd1, {0, 1}, "BAD END1", "", false},
        {TalkState::BadEnd2, {0, 1}, "BAD END2", "", false},
        {TalkState::DateEnd, {0, 1}, "HAPPY END", "", false},
        // A wait with no answer (step -1) and answers beyond the script.
        {TalkState::Wait, {}, "", "", true},
        {TalkState::Wait, {0, 1, 7}, "", "08:15", true},
        {TalkState::Send, {0, 1, 2, 0}, "", "08:15", false},
        {TalkState::Wait, {9}, "", "08:15", true},
    };
    for (const Case& c : cases) {
        const TalkRowText::View view = TalkRowText::For(Input(c.state, c.history));
        EXPECT_EQ(view.message, c.message) << static_cast<int>(c.state) << " n=" << c.history.size();
        EXPECT_EQ(view.time, c.time) << static_cast<int>(c.state) << " n=" << c.history.size();
        EXPECT_EQ(view.hideUnread, c.hideUnread);
    }
}

// A damaged time costs only the label; the message must still be shown.
TEST_F(TalkRowTextTest, ACorruptLatestTimeShowsTheLineWithoutTime) {
    TalkRowText::Input input = Input(TalkState::Send, {});
    input.latestTime = "2026-06";
    const TalkRowText::View view = TalkRowText::For(input);
    EXPECT_EQ(view.message, "小花，妳在嗎？");
    EXPECT_EQ(view.time, "");
}

TEST(TalkAdPlacement, TheAdRowEndsAfterKActiveRows) {
    // Active flags with the ad row (A) somewhere; inactive rows at the end.
    struct Case {
        std::vector<bool> active;
        int adIndex;
        int k;
    };
    // The flags include the ad row itself, but Position is not told which row that is. Its result
    // must therefore fit wherever the ad stands now.
    const Case cases[] = {
        {{true, true, true, true, false, false}, 0, 1}, // ad first
        {{true, true, true, true, false, false}, 0, 3},
        {{true, true, true, true, false, false}, 3, 1}, // ad last of the active
        {{true, true, true, true, false, false}, 3, 2},
        {{true, true, true, true, false, false}, 1, 2}, // ad in the middle
        {{true, true, true, true, false, false}, 2, 3},
    };
    for (const Case& c : cases) {
        const int p = TalkAdPlacement::Position(c.active, c.k);
        // Stops here on -1, since the value is used as an insert offset below.
        ASSERT_GE(p, 0);
        // Move the ad as a sibling index change would, then count above it.
        std::vector<int> rows;
        for (int i = 0; i < static_cast<int>(c.active.size()); ++i) {
            rows.push_back(i);
        }
        // The ad is taken out before it is put in, so the position counts the list without it.
        // With the ad at 3 and k = 1, rows 0 1 2 4 5 become 0 3 1 2 4 5, which leaves one active
        // row above.
        rows.erase(rows.begin() + c.adIndex);
        rows.insert(rows.begin() + p, c.adIndex);
        int activeAbove = 0;
        for (int i = 0; rows[static_cast<std::size_t>(i)] != c.adIndex; ++i) {
            activeAbove += c.active[static_cast<std::size_t>(rows[static_cast<std::size_t>(i)])] ? 1 : 0;
        }
        EXPECT_EQ(activeAbove, c.k) << "ad at " << c.adIndex << " k " << c.k;
    }
    // No position with that many active children before it: the row stays.
    EXPECT_EQ(TalkAdPlacement::Position({true, false}, 2), -1);
}

// The fixed seed makes the draws repeatable, and 400 of them are enough to meet each value.
// Comparing whole sets checks both limits and that no value in between is left out. With nothing
// unlocked the answer is still 1.
TEST(TalkAdPlacement, RowsAboveStayWithinTheUnlockedCountAndSeven) {
    GameRandom::Seed(3);
    std::set<int> seenThree, seenTwelve;
    for (int i = 0; i < 400; ++i) {
        seenThree.insert(TalkAdPlacement::DrawRowsAbove(3));
        seenTwelve.insert(TalkAdPlacement::DrawRowsAbove(12));
        EXPECT_EQ(TalkAdPlacement::DrawRowsAbove(0), 1);
    }
    EXPECT_EQ(seenThree, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(seenTwelve, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

class TalkAdInventoryTest : public CastTest {
protected:
    void SetUp() override {
        CastTest::SetUp();
        // The hooks capture this fixture and the source hands out a pointer to data_, so a test
        // can change the data between calls.
        TalkAdInventory::SetSource({[this] { return &data_; },
                                    [](const nlohmann::json& entry) {
                                        return entry.value("ad_link", std::string()) + "&platform_id=2";
                                    }});
        // Notes every name asked for, found or not, and yields a sprite only for names listed in
        // pictures_.
        TalkAdInventory::SetSpriteLoader([this](const std::string& name) -> std::shared_ptr<engine::Sprite> {
            loaded_.push_back(name);
            return pictures_.count(name) ? std::make_shared<engine::Sprite>() : nullptr;
        });
    }
    // The hooks are static and point into this fixture, so they must be cleared before it is gone.
    void TearDown() override {
        TalkAdInventory::SetSource({});
        TalkAdInventory::SetSpriteLoader(nullptr);
        CastTest::TearDown();
    }
    nlohmann::json data_ = nlohmann::json::object();
    std::set<std::string> pictures_;
    std::vector<std::string> loaded_;
};

TEST_F(TalkAdInventoryTest, AnEntryComesWithItsOwnIconTitleAndLink) {
    // The extra braces matter: pairs with a string key form one entry object, and the layer around
    // it makes the inventory an array with that single entry.
    data_ = {{"HouseAdInventory",
              {{{"icon_img_name", "app1.png"},
                {"pr_title", "T1"},
                {"pr_description", "D1"},
                {"ad_link", "https://example.org/a?x=1"}}}}};
    pictures_ = {"app1.png"};
    auto pick = TalkAdInventory::GetAdInventory();
    ASSERT_TRUE(pick);
    EXPECT_TRUE(pick->icon);
    EXPECT_EQ(pick->title, "T1");
    EXPECT_EQ(pick->message, "D1");
    // The suffix proves that the link went through the source's link function instead of being
    // copied from the entry.
    EXPECT_EQ(pick->link, "https://example.org/a?x=1&platform_id=2");
}

TEST_F(TalkAdInventoryTest, NoDataEmptyInventoryMissingPictureOrPathGiveNothing) {
    EXPECT_FALSE(TalkAdInventory::GetAdInventory());
    data_ = {{"HouseAdInventory", nlohmann::json::array()}};
    EXPECT_FALSE(TalkAdInventory::GetAdInventory());
    data_ = {{"HouseAdInventory", {{{"icon_img_name", "gone.png"}}}}};
    EXPECT_FALSE(TalkAdInventory::GetAdInventory());
    // Forgets the lookup of gone.png, so that the last check counts only the names below.
    loaded_.clear();
    for (const char* name : {"../secret.png", "dir/app.png", "..", "a\\b.png", "", "a b.png"}) {
        // The picture is made available on purpose. An empty result then means that the name
        // itself was turned down, not that its picture was missing.
        pictures_.insert(name);
        data_ = {{"HouseAdInventory", {{{"icon_img_name", name}}}}};
        EXPECT_FALSE(TalkAdInventory::GetAdInventory()) << name;
    }
    EXPECT_TRUE(loaded_.empty()) << "a path was handed to the picture lookup";
}

} // namespace
} // namespace game::test
