/*
 * Tests a store that reads story files and settings tables from the content folder on the first
 * frame after its creation. A test puts the files in place, asks for the instance, runs a frame
 * and then reads the resulting JSON. A file that is missing, malformed or of the wrong shape
 * becomes a null entry and does not stop the others from loading.
 */
#include "FileManagerTestSupport.h"

#include "game/framework/NuvaNuvaKunManager.h"

#include <cstdlib>

namespace game::test {
namespace {

using Store = NuvaNuvaKunManager;

class NuvaNuvaKunManagerTest : public ServicesTest {};

TEST_F(NuvaNuvaKunManagerTest, LoadsOnTheFrameAfterCreationAndFallsBackOnBadFiles) {
    const std::string dir = contentDir_ + "/infos/nuvanuva/";
    WriteBytes(dir + "chara01.json", R"([{"cell": 1}])");
    WriteBytes(dir + "chara02.json", "{broken");
    WriteBytes(dir + "conf_display_name.json", R"({"1": {"name": "晴人"}})");
    WriteBytes(dir + "conf_voice.json", R"({"1": "v_001.ogg", "2": "v_002.ogg"})");
    WriteBytes(dir + "conf_bgm.json", "[1, 2]"); // not a table
    WriteBytes(dir + "conf_se.json", R"({"1": "se_door.ogg"})");
    WriteBytes(dir + "conf_character.json", R"({"1": {"1": ["face_a"]}})");

    Store* store = Store::Instance();
    // Creating the store reads nothing yet; the load happens in the frame below.
    EXPECT_FALSE(store->IsLoadCompleted());
    EXPECT_TRUE(store->GetStoryJson().empty());
    Frames(1);
    ASSERT_TRUE(store->IsLoadCompleted());

    const auto& stories = store->GetStoryJson();
    // The size counts failed stories too: two files were written and one of them is broken, yet
    // there are 12 entries. Reading a const JSON object with operator[] needs an existing key, so
    // failures must be stored as null.
    EXPECT_EQ(stories.size(), 12u);
    EXPECT_EQ(stories["chara01"][0]["cell"], 1);
    EXPECT_TRUE(stories["chara02"].is_null()); // malformed
    EXPECT_TRUE(stories["chara12"].is_null()); // missing
    const auto& settings = store->GetSettingJson();
    EXPECT_EQ(settings[Store::KEY_CHARACTER_NAME]["1"]["name"], "晴人");
    // No background table was written above, so its key is present with null.
    EXPECT_TRUE(settings[Store::KEY_BACKGROUND_NAME].is_null());
    EXPECT_EQ(settings[Store::KEY_VOICE].begin().key(), "1"); // read by position too
    EXPECT_TRUE(settings[Store::KEY_BGM].is_null());
    EXPECT_EQ(settings[Store::KEY_SE]["1"], "se_door.ogg");
    EXPECT_EQ(store->GetCharacterPatternJson()["1"]["1"][0], "face_a");
    EXPECT_NE(engine::Log::Captured().find("シナリオjson総ロード数:12"), std::string::npos);

    // Loaded once: later edits are not seen.
    WriteBytes(dir + "conf_se.json", R"({"1": "other.ogg"})");
    Frames(2);
    EXPECT_EQ(store->GetSettingJson()[Store::KEY_SE]["1"], "se_door.ogg");
}

TEST_F(NuvaNuvaKunManagerTest, BuiltInFilesAllLoad) {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    // Stops here when the variable is unset, since building a std::string from a null pointer is
    // undefined.
    ASSERT_NE(source, nullptr);
    engine::AppPaths::SetContentDirs({std::string(source) + "/content"});
    Store* store = Store::Instance();
    Frames(1);
    ASSERT_TRUE(store->IsLoadCompleted());
    for (const auto& [key, story] : store->GetStoryJson().items()) {
        EXPECT_FALSE(story.is_null()) << key;
    }
    for (const char* key : {Store::KEY_CHARACTER_NAME, Store::KEY_BACKGROUND_NAME, Store::KEY_VOICE,
                            Store::KEY_BGM, Store::KEY_SE}) {
        EXPECT_TRUE(store->GetSettingJson()[key].is_object()) << key;
    }
    EXPECT_FALSE(store->GetCharacterPatternJson().is_null());
}

} // namespace
} // namespace game::test
