/*
 * Tests how sprites, sounds, atlases, bundles and configuration texts are found when several
 * copies may exist. Each test lays out files in the temporary content root and cache folder, with
 * an index that maps asset names to bundle files, and then asks the manager. Copies differ in
 * image width, sound length or text, so the result itself tells which one was used. Some tests
 * also look for log messages, to see which route the lookup took.
 */
#include "FileManagerTestSupport.h"

#include "game/framework/AssetBundleManager.h"
#include "game/framework/FileManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

namespace fs = std::filesystem;

class FileManagerTest : public ServicesTest {
protected:
    // Starts from all five sections as empty objects, so a test names only those it needs. The
    // update replaces a given section as a whole and leaves the others empty.
    void WriteFileInfos(const nlohmann::json& sections) {
        nlohmann::json index = {{"Files", nlohmann::json::object()},
                                {"SpriteAtlas", nlohmann::json::object()},
                                {"Sprites", nlohmann::json::object()},
                                {"Sounds", nlohmann::json::object()},
                                {"All", nlohmann::json::object()}};
        index.update(sections);
        WriteBytes(contentDir_ + "/infos/FileInfos.json", index.dump());
    }
    // A bundle in the cache folder holding these entries plus its manifest.
    void WriteBundle(const std::string& file, std::vector<std::pair<std::string, std::string>> entries) {
        nlohmann::json assets = nlohmann::json::array();
        for (const auto& entry : entries) {
            assets.push_back(entry.first);
        }
        // Added after the names are collected, so the manifest lists the assets but not itself.
        // The entries are taken by value because this appends to them.
        entries.emplace_back("manifest.json", nlohmann::json({{"assets", assets}}).dump());
        WriteZip(file, entries);
    }
    // Every picture passes through the same scratch file, which is removed again before the next
    // call.
    std::string Png(int w, int h) { return PngBytes(w, h, root_ + "/scratch.png"); }
};

TEST_F(FileManagerTest, SpriteLookupTriesBuiltInThenLooseThenBundle) {
    struct Case {
        bool builtIn, loose, bundle;
        int expectedWidth; // 0: nothing found
    };
    // Each row takes away the source that won the row before: width 10 is built in, 20 loose, 30
    // from the bundle, and 0 stands for no sprite.
    const Case cases[] = {
        {true, true, true, 10}, {false, true, true, 20}, {false, false, true, 30}, {false, false, false, 0}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(round));
        // Files, engine, resource cache and parsed index all start over each round. A leftover
        // from the round before would otherwise win and hide the order under test.
        fs::remove_all(contentDir_ + "/Sprites");
        fs::remove_all(cacheDir_);
        fs::create_directories(cacheDir_);
        engine::Engine::Reset();
        engine::Resources::ClearCache();
        JsonManager::UnLoad("FileInfos");
        // A bundle name per round, order0 to order3, keeps the rounds apart and lets the log check
        // below point to the last one.
        const std::string key = "order" + std::to_string(round++) + ".bundle";
        // The index names the bundle even in rounds where the file is not written, so the last
        // round reaches the bundle step and fails there.
        WriteFileInfos({{"Sprites", {{"pic", {{"AssetBundle", key}}}}}});
        if (c.builtIn) {
            WritePng(contentDir_ + "/Sprites/pic.png", 10, 10);
        }
        if (c.loose) {
            WritePng(cacheDir_ + "/pic.png", 20, 20);
        }
        if (c.bundle) {
            WriteBundle(cacheDir_ + "/" + key, {{"Sprites/pic.png", Png(30, 30)}});
        }
        auto sprite = FileManager::Instance()->GetSpriteFromFile("Sprites/pic", 0.5f, 0.5f);
        if (c.expectedWidth == 0) {
            EXPECT_EQ(sprite, nullptr);
        } else {
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->Width(), c.expectedWidth);
        }
    }
    // Finding nothing must still leave a trace: the log names the bundle that the last round
    // looked for.
    EXPECT_NE(engine::Log::Captured().find("order3.bundle"), std::string::npos);
}

TEST_F(FileManagerTest, LooseJpgWinsOverPngAndIsDecodedOnce) {
    WritePng(cacheDir_ + "/face.jpg", 12, 12); // decoding goes by content, not by name
    WritePng(cacheDir_ + "/face.png", 14, 14);
    FileManager* files = FileManager::Instance();

    // The pivot is unusual on purpose, so that the second request can show whose pivot was kept.
    auto first = files->GetSpriteFromFile("Sprites/face", 0.25f, 0.75f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 12);
    EXPECT_FLOAT_EQ(first->pivotX, 0.25f);
    EXPECT_NE(engine::Log::Captured().find("temporaryPathにあり"), std::string::npos);
    EXPECT_NE(engine::Log::Captured().find("dictLoadSprite:Add:face"), std::string::npos);

    // With the file gone, the second request can only be met from memory. Decoding again would
    // find the PNG, 14 wide.
    fs::remove(cacheDir_ + "/face.jpg");
    auto second = files->GetSpriteFromFile("Sprites/face.png", 0.5f, 0.5f);
    EXPECT_EQ(second, first); // kept by name without extension, first pivot kept
    EXPECT_FLOAT_EQ(second->pivotX, 0.25f);
    EXPECT_NE(engine::Log::Captured().find("dictLoadSprites:ロード済みface"), std::string::npos);
}

TEST_F(FileManagerTest, AllSectionServesSoundsButNotSprites) {
    WriteFileInfos(
        {{"Sprites", {{"blank", {{"AssetBundle", ""}}}}},
         {"All",
          {{"only_all", {{"AssetBundle", "all.bundle"}}}, {"blank", {{"AssetBundle", "all.bundle"}}}}}});
    // The bundle does hold a picture for only_all, so the null below comes from the index and not
    // from missing data.
    WriteBundle(cacheDir_ + "/all.bundle", {{"Sprites/only_all.png", Png(8, 8)},
                                            {"Sprites/blank.png", Png(6, 6)},
                                            {"Sounds/only_all.wav", Wav(0.2)}});
    FileManager* files = FileManager::Instance();

    EXPECT_EQ(files->GetSpriteFromFile("Sprites/only_all", 0.5f, 0.5f), nullptr);
    EXPECT_NE(engine::Log::Captured().find("Sprites/only_all 無いです"), std::string::npos);
    // A "Sprites" entry without a key borrows the "All" entry's key.
    auto blank = files->GetSpriteFromFile("Sprites/blank", 0.5f, 0.5f);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->Width(), 6);

    // The sound has no entry under "Sounds" either, yet here the "All" entry is enough. The clip's
    // name drops the folder.
    auto clip = files->GetAudioClip("Sounds/only_all");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "only_all");
    EXPECT_EQ(files->GetAudioClip("Sounds/nowhere"), nullptr);
}

TEST_F(FileManagerTest, BuiltInSoundWinsOverBundle) {
    WriteFileInfos({{"Sounds", {{"tap", {{"AssetBundle", "snd.bundle"}}}}}});
    WriteBytes(contentDir_ + "/Sounds/tap.wav", Wav(0.5));
    WriteBundle(cacheDir_ + "/snd.bundle", {{"Sounds/tap.wav", Wav(0.1)}});
    auto clip = FileManager::Instance()->GetAudioClip("Sounds/tap");
    ASSERT_NE(clip, nullptr);
    // The built-in sound lasts 0.5 seconds and the bundled one 0.1, so the length tells them apart
    // well beyond the tolerance.
    EXPECT_NEAR(clip->Length(), 0.5, 0.02);
}

TEST_F(FileManagerTest, BundlesOpenFromCacheThenStreamingAssetsOnce) {
    // Written only to the streaming assets, so the search has to go past the empty cache folder.
    WriteBundle(contentDir_ + "/StreamingAssets/packed.bundle", {{"Sprites/p.png", Png(4, 4)}});
    engine::AssetBundle* packed = AssetBundleManager::getAssetBundle("packed.bundle");
    ASSERT_NE(packed, nullptr);
    EXPECT_NE(engine::Log::Captured().find("ビルド内のABファイル軍"), std::string::npos);
    // The same pointer comes back: an opened bundle is kept and not opened twice.
    EXPECT_EQ(AssetBundleManager::getAssetBundle("packed.bundle"), packed);
    EXPECT_NE(engine::Log::Captured().find("AssetBundle読み込み済み"), std::string::npos);

    EXPECT_EQ(AssetBundleManager::getAssetBundle("absent.bundle"), nullptr);
    EXPECT_NE(engine::Log::Captured().find("どこにもAssetBundleがない"), std::string::npos);
    EXPECT_EQ(AssetBundleManager::getAssetBundle("../packed.bundle"), nullptr);

    // This file exists but is no archive; opening it gives null, just like an absent one.
    WriteBytes(cacheDir_ + "/broken.bundle", "not a zip");
    EXPECT_EQ(AssetBundleManager::getAssetBundle("broken.bundle"), nullptr);
}

TEST_F(FileManagerTest, AtlasFromBundleByIndex) {
    // The index uses the bare name, while the request and the entries in the bundle carry the
    // folder.
    WriteFileInfos({{"SpriteAtlas", {{"Icons", {{"AssetBundle", "atlas.bundle"}}}}}});
    const nlohmann::json atlas = {{"sheet", "Icons.png"},
                                  {"width", 16},
                                  {"height", 16},
                                  {"sprites", {{{"name", "star"}, {"x", 0}, {"y", 0}, {"w", 8}, {"h", 8}}}}};
    WriteBundle(cacheDir_ + "/atlas.bundle",
                {{"SpriteAtlas/Icons.json", atlas.dump()}, {"SpriteAtlas/Icons.png", Png(16, 16)}});
    auto found = FileManager::Instance()->GetSpriteAtlas("SpriteAtlas/Icons");
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->GetSprite("star"), nullptr);
    // The sheet is 16 wide and the sprite 8, so the width shows that the rectangle from the JSON
    // was applied.
    EXPECT_EQ(found->GetSprite("star")->Width(), 8);
    EXPECT_EQ(FileManager::Instance()->GetSpriteAtlas("SpriteAtlas/Unknown"), nullptr);
}

TEST_F(FileManagerTest, LatestConfigurationTextPicksTheNewerCopy) {
    const std::string builtIn = contentDir_ + "/infos/nuvanuva/conf_bgm.json";
    const std::string cached = cacheDir_ + "/AppJSON/conf_bgm.json";
    // Read once, so the ages of all the cases are measured from the same moment.
    const auto now = fs::file_time_type::clock::now();
    struct Case {
        bool hasBuiltIn, hasCached;
        int cachedAgeSeconds; // relative to the built-in copy
        std::string expected;
    };
    // A negative age makes the cached copy newer. On equal times the cached copy wins; it loses
    // only when older, and a copy that stands alone is used whatever its time.
    const Case cases[] = {{true, true, -60, "cached"}, {true, true, 0, "cached"},
                          {true, true, 60, "builtin"}, {true, false, 0, "builtin"},
                          {false, true, 0, "cached"},  {false, false, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + " age " + std::to_string(c.cachedAgeSeconds));
        // Both copies are removed first, since a file left by the previous case would change which
        // ones exist.
        fs::remove(builtIn);
        fs::remove(cached);
        if (c.hasBuiltIn) {
            WriteBytes(builtIn, "builtin");
            fs::last_write_time(builtIn, now - std::chrono::hours(1));
        }
        if (c.hasCached) {
            WriteBytes(cached, "cached");
            // Both times are set explicitly, so the order of writing has no effect. An age of -60
            // gives 59 minutes ago against 60 for the built-in copy.
            fs::last_write_time(cached,
                                now - std::chrono::hours(1) - std::chrono::seconds(c.cachedAgeSeconds));
        }
        EXPECT_EQ(FileManager::GetLatestNuvanuvaJsonFile("conf_bgm"), c.expected);
    }
    EXPECT_EQ(FileManager::GetLatestNuvanuvaJsonFile("../conf_bgm"), "");
}

} // namespace
} // namespace game::test
