/*
 * Tests the counter that decides whether a house ad may be shown. Play drives it as a caller
 * would: it reads the caps from a JSON node, asks IsUnderCaps for a day, and records a showing
 * with AddShowHouseAdCount after a yes, so later answers depend on what earlier ones stored.
 * Counts live in the save data under a key built from the ad type and the start of the delivery,
 * which is why tests that need fresh counts use another start. The remaining tests check the
 * stored text format directly and the moment from which ads are approved.
 */
#include "game/monetisation/housead/HouseAdCounter.h"

#include "game/framework/SaveKey.h"
#include "game/framework/SaveManager.h"
#include "game/gameplay/PlayerManager.h"

#include "tests/game/framework/ClockFixture.h"

#include "engine/util/Preferences.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using nlohmann::json;

class HouseAdCounterTest : public test::ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        UseDeviceZone("Asia/Tokyo");
        SetClock("2026-03-10 12:00:00");
    }

    // The caps differ in what switches them off: display_count -1 means no total cap while 0 means
    // never show, day_upper_limit 0 means no day cap, and display_period 0 spreads the total over
    // the whole delivery.
    static json Node(int dc, int dul, int dp, const std::string& from = "2026-03-01 12:00:00") {
        return {{"GameHouseAdGroup",
                 {{"delivery_from", from},
                  {"display_count", dc},
                  {"day_upper_limit", dul},
                  {"display_period", dp}}},
                {"HouseAdInventory", json::array()}};
    }
    static engine::DateTime Day(const std::string& text) {
        return *engine::DateTime::Parse(text + " 12:00:00");
    }

    // Asks on each day in turn, showing whenever allowed, as often as
    // asked; returns how many showings each day got.
    static std::vector<int> Play(const json& node, const std::vector<std::string>& days, int asksPerDay) {
        // ReadCaps gives an optional result that is dereferenced unchecked, so a node passed to
        // Play must carry a readable GameHouseAdGroup.
        const HouseAdCounter::Caps caps = *HouseAdCounter::ReadCaps(&node);
        std::vector<int> shown;
        for (const std::string& day : days) {
            int n = 0;
            for (int i = 0; i < asksPerDay; ++i) {
                // The add has to follow the yes at once, since the next ask reads the stored
                // count. With a day cap of 2 and five asks, two pass and three are refused.
                if (HouseAdCounter::IsUnderCaps(Zund::HouseAd::Dialog, caps, Day(day))) {
                    HouseAdCounter::AddShowHouseAdCount(Zund::HouseAd::Dialog, 1, Day(day), caps);
                    ++n;
                }
            }
            shown.push_back(n);
        }
        return shown;
    }
};

// The numbers in shown pair up with days by index, so both lists need the same length.
struct CapsCase {
    const char* name;
    int dc, dul, dp;
    std::vector<std::string> days;
    std::vector<int> shown;
};

TEST_F(HouseAdCounterTest, CapsOverPeriodDayAndDeliveryAcrossDays) {
    const std::vector<std::string> week = {"2026-03-01", "2026-03-02", "2026-03-03", "2026-03-04",
                                           "2026-03-05", "2026-03-06", "2026-03-07", "2026-03-08"};
    // The period is a sliding window that ends on, and includes, the day asked about. With three
    // per 7 days, March 7 looks back to March 1 and finds 3, so nothing shows; March 8 looks back
    // to March 2, finds 2 and shows one. With 20 days, March 20 still reaches March 1 and March 21
    // does not.
    const CapsCase cases[] = {
        {"no caps at all", -1, 0, 0, {"2026-03-01", "2026-03-02"}, {5, 5}},
        {"two a day, no total cap", -1, 2, 0, {"2026-03-01", "2026-03-02"}, {2, 2}},
        {"three a week, one a day", 3, 1, 7, week, {1, 1, 1, 0, 0, 0, 0, 1}},
        {"whole delivery: three in all", 3, 0, 0, week, {3, 0, 0, 0, 0, 0, 0, 0}},
        {"whole delivery with a day cap", 3, 2, 0, week, {2, 1, 0, 0, 0, 0, 0, 0}},
        {"two a day over a one-day period", 2, 0, 1, {"2026-03-01", "2026-03-02"}, {2, 2}},
        {"a 20-day period still counts day one",
         2,
         1,
         20,
         {"2026-03-01", "2026-03-17", "2026-03-20", "2026-03-21"},
         {1, 1, 0, 1}},
        {"a long delivery keeps every day", 2, 1, 0, {"2026-03-01", "2026-03-25", "2026-04-30"}, {1, 1, 0}},
        {"cap 0 never shows", 0, 0, 0, {"2026-03-01"}, {0}},
    };
    // The row index becomes the hour of the delivery start, so row 2 starts at 02:00:00. The fixed
    // leading zero gives a valid hour up to index 9.
    for (const CapsCase& c : cases) {
        // Each case its own delivery, so its counts start empty.
        const std::string from = std::string("2026-03-01 0") + std::to_string(&c - cases) + ":00:00";
        EXPECT_EQ(Play(Node(c.dc, c.dul, c.dp, from), c.days, 5), c.shown) << c.name;
    }
}

// The stored value is a comma-separated list of day=count entries. The last argument of AddToValue
// is the oldest day to keep, and an empty one keeps them all.
TEST_F(HouseAdCounterTest, StoredValueKeepsWhatThePeriodNeedsNewestFirst) {
    EXPECT_EQ(HouseAdCounter::AddToValue("", "2026-03-01", 1, ""), "2026-03-01=1");
    EXPECT_EQ(HouseAdCounter::AddToValue("2026-03-01=1", "2026-03-02", 1, ""), "2026-03-02=1,2026-03-01=1");
    // A second add on one day only raises that day's number.
    std::string fifteen;
    // Counts down from day 15 because the stored list runs newest first.
    for (int d = 15; d >= 1; --d) {
        fifteen += (fifteen.empty() ? "" : ",") + std::string("2026-03-") + (d < 10 ? "0" : "") +
                   std::to_string(d) + "=1";
    }
    const std::string raised = HouseAdCounter::AddToValue(fifteen, "2026-03-15", 1, "");
    EXPECT_EQ(raised.substr(0, 13), "2026-03-15=2,");
    // Fifteen entries have 14 commas between them, so this shows that none was added or dropped.
    EXPECT_EQ(std::count(raised.begin(), raised.end(), ','), 14);
    // Days before the oldest one the caps look at are dropped.
    EXPECT_EQ(HouseAdCounter::AddToValue("2026-03-05=2,2026-03-01=4", "2026-03-07", 1, "2026-03-03"),
              "2026-03-07=1,2026-03-05=2");
    // Broken entries are dropped, not read.
    EXPECT_EQ(HouseAdCounter::AddToValue("junk,2026-03-01=x,2026-03-02=3", "2026-03-02", 1, ""),
              "2026-03-02=4");
    // The entry is found by its day, not its position: March 1 comes second and gives 9.
    EXPECT_EQ(HouseAdCounter::DayCount("2026-03-02=3,2026-03-01=9", "2026-03-01"), 9);
    EXPECT_EQ(HouseAdCounter::DayCount("", "2026-03-01"), 0);
}

// Both deliveries are asked about the same day with a cap of one a day. The second still gets its
// showing because its count is stored apart from the first.
TEST_F(HouseAdCounterTest, NewDeliveryCountsFromNothingUnderItsOwnKey) {
    const json first = Node(-1, 1, 0, "2026-03-01 12:00:00");
    const json second = Node(-1, 1, 0, "2026-03-05 09:30:00");
    EXPECT_EQ(Play(first, {"2026-03-05"}, 3), std::vector<int>{1});
    EXPECT_EQ(Play(second, {"2026-03-05"}, 3), std::vector<int>{1});
    const std::string oldKey = "ShowHouseAdCount_Dialog_2026-03-01_12:00:00";
    const std::string newKey = "ShowHouseAdCount_Dialog_2026-03-05_09:30:00";
    EXPECT_EQ(SaveManager::Instance().GetString(SaveKey::SaveFileName::common, oldKey, ""), "2026-03-05=1");
    EXPECT_EQ(SaveManager::Instance().GetString(SaveKey::SaveFileName::common, newKey, ""), "2026-03-05=1");
    // The preference names the key of the delivery counted last, while the older count stays in
    // the save file.
    EXPECT_EQ(engine::Preferences::Instance().GetString("broxHouseAdActiveShowCountKeyDialog"), newKey);
}

// The node sets no caps, so the end of the tutorial alone decides the first three answers.
TEST_F(HouseAdCounterTest, ApprovedFromTheMidnightAfterTheTutorialEnded) {
    const json node = Node(-1, 0, 0);
    EXPECT_FALSE(HouseAdCounter::CheckDisplayHouseAd(Zund::HouseAd::Dialog, &node));
    // Finishing one second before midnight proves that the wait runs to the change of date and is
    // not a fixed number of hours.
    SetClock("2026-03-10 23:59:59");
    PlayerManager::SaveTutorialFinish();
    EXPECT_FALSE(HouseAdCounter::CheckDisplayHouseAd(Zund::HouseAd::Dialog, &node));
    SetClock("2026-03-11 00:00:00");
    EXPECT_TRUE(HouseAdCounter::CheckDisplayHouseAd(Zund::HouseAd::Dialog, &node));
    EXPECT_FALSE(HouseAdCounter::CheckDisplayHouseAd(Zund::HouseAd::Dialog, nullptr));
    const json noGroup = json::object();
    EXPECT_FALSE(HouseAdCounter::CheckDisplayHouseAd(Zund::HouseAd::Dialog, &noGroup));
}

} // namespace
} // namespace game
