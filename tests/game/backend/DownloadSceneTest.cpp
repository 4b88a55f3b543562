/*
 * Checks three static helpers of the download scene without creating a scene: which numbered sets
 * are fetched, the progress counter and how many tips are shown.
 */
#include "game/backend/download/ZundDownloadScene.h"

#include <gtest/gtest.h>

#include <set>

namespace game::test {
namespace {

using Param = ZundDownloadScene::Parameter;

struct ListCase {
    const char* name;
    Param param;
    std::set<int> present;
    std::vector<int> expected;
};

TEST(DownloadSceneTest, FetchesTheMissingSetsInOrder) {
    // In the rows marked "all" the target list {1} does not decide: of 3 sets with only 2 present,
    // 1 and 3 are fetched. In the target rows the given order is kept, so {3, 1} is not sorted.
    const ListCase cases[] = {
        {"all, 1 and 3 missing", {{1}, true, false, true}, {2}, {1, 3}},
        {"all, forced", {{1}, true, true, true}, {1, 2, 3}, {1, 2, 3}},
        {"all present", {{1}, true, false, true}, {1, 2, 3}, {}},
        {"targets keep their order", {{3, 1}, false, false, true}, {}, {3, 1}},
        {"targets present are left out", {{3, 1}, false, false, true}, {3}, {1}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZundDownloadScene::FetchList(c.param, 3, [&](int n) { return c.present.count(n) > 0; }),
                  c.expected);
    }
}

TEST(DownloadSceneTest, TheCounterNeverPassesTheCount) {
    EXPECT_EQ(ZundDownloadScene::CounterText(0, 2), "(1/2)");
    EXPECT_EQ(ZundDownloadScene::CounterText(1, 2), "(2/2)");
    // The index counts from zero, so index 2 of 2 would read 3 without the limit.
    EXPECT_EQ(ZundDownloadScene::CounterText(2, 2), "(2/2)");
    EXPECT_EQ(ZundDownloadScene::CounterText(0, 0), "(0/0)");
}

TEST(DownloadSceneTest, FewerTipsThanTheMostAreAllShown) {
    EXPECT_EQ(ZundDownloadScene::TipsCount(0, 10), 0);
    EXPECT_EQ(ZundDownloadScene::TipsCount(3, 10), 3);
    EXPECT_EQ(ZundDownloadScene::TipsCount(12, 10), 10);
}

} // namespace
} // namespace game::test
