/*
 * Checks that lists and dictionaries saved under a preference key come back equal, and that absent
 * or unusable values read as empty containers.
 */
#include "TempFolder.h"

#include "game/framework/PlayerPrefsUtility.h"

namespace game {
namespace {

class PlayerPrefsUtilityTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        // The base set-up goes first, as the path below is built from its dataDir_.
        TempFolderTest::SetUp();
        engine::Preferences::Instance().SetPath(dataDir_ + "/preferences.json");
    }
};

TEST_F(PlayerPrefsUtilityTest, ListsAndDictionariesRoundTrip) {
    // The trailing empty string must survive as a third element.
    PlayerPrefsUtility::SaveList<std::string>("queue", {"a", "点数", ""});
    EXPECT_EQ(PlayerPrefsUtility::LoadList<std::string>("queue"),
              (std::vector<std::string>{"a", "点数", ""}));
    const std::map<std::string, nlohmann::json> dict = {{"n", 3}, {"s", "x"}, {"b", true}};
    PlayerPrefsUtility::SaveDict("dict", dict);
    EXPECT_EQ((PlayerPrefsUtility::LoadDict<std::string, nlohmann::json>("dict")), dict);
}

TEST_F(PlayerPrefsUtilityTest, AbsentOrForeignValuesReadEmpty) {
    EXPECT_TRUE(PlayerPrefsUtility::LoadList<std::string>("never").empty());
    // Reading an absent key must not create it.
    EXPECT_FALSE(engine::Preferences::Instance().HasKey("never"));
    engine::Preferences::Instance().SetString("broken", "%%%");
    EXPECT_TRUE(PlayerPrefsUtility::LoadList<std::string>("broken").empty());
    // A stored list is valid data but no dictionary, so it reads as an empty one.
    PlayerPrefsUtility::SaveList<int>("ints", {1, 2});
    EXPECT_TRUE((PlayerPrefsUtility::LoadDict<std::string, int>("ints").empty()));
}

} // namespace
} // namespace game
