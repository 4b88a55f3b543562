/*
 * Tests a small key-value store that writes its JSON file as soon as a value changes and otherwise
 * answers from memory until Unload.
 */
#include "TempFolder.h"

#include "game/framework/SaveData.h"

namespace game {
namespace {

class SaveDataTest : public test::TempFolderTest {
protected:
    void TearDown() override {
        // Drops the values held in memory, so the next test does not see them.
        SaveData::Unload();
        TempFolderTest::TearDown();
    }
};

TEST_F(SaveDataTest, CountersAreWrittenWhenTheyChange) {
    EXPECT_EQ(SaveData::FilePath(), dataDir_ + "/TestCo.TestGame.savedata.json");
    SaveData::SetInt("ad_video_cnt_1", 3);
    EXPECT_EQ(ReadFile(SaveData::FilePath()), "\xEF\xBB\xBF"
                                              R"({"keys":["ad_video_cnt_1"],"values":["3"]})"
                                              "\n");
    SaveData::Unload(); // as after a killed process
    EXPECT_EQ(SaveData::GetInt("ad_video_cnt_1", 0), 3);
    EXPECT_EQ(SaveData::GetInt("ad_video_cnt_2", 9), 9);
}

TEST_F(SaveDataTest, UnchangedValueWritesNothing) {
    SaveData::SetInt("ad_video_cnt_1", 3);
    // With the file gone, a second write would show by bringing it back.
    std::filesystem::remove(SaveData::FilePath());
    SaveData::SetInt("ad_video_cnt_1", 3);
    EXPECT_FALSE(std::filesystem::exists(SaveData::FilePath()));
}

} // namespace
} // namespace game
