/*
 * Turns JSON manifests into placeholder images and sounds in a temp folder, then loads the results
 * through ResourcesLibrary to show that the two sides agree on file layout. The data runs from
 * JSON text through PlaceholderManifest, which merges and filters entries, to
 * PlaceholderGenerator, which writes files under its output folder. What an earlier Generate left
 * in that folder decides what the next one rewrites, skips or removes, so the order of calls
 * within a test matters. The packing test stands apart and needs no files.
 */
#include "tools/placeholders/PlaceholderGenerator.h"
#include "engine/assets/ResourcesLibrary.h"
#include "tools/placeholders/PlaceholderManifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Four outputs in all: one atlas, one texture and two sounds. The counts in the tests below rest
// on this, with an atlas counted once although it makes a PNG and a JSON.
const char* kManifest = R"({
  "atlases": [{"path": "Atlas/Common", "sprites": [
      {"name": "btn_ok", "w": 200, "h": 80, "shape": "roundrect", "color": "#3366CC", "label": "確定",
       "border": [20, 20, 20, 20]},
      {"name": "dot", "w": 10, "h": 10, "shape": "circle", "color": "#FF0000"}]}],
  "textures": [{"path": "Textures/Bg/bg_room", "w": 60, "h": 100, "shape": "rect", "color": "#00FF00",
                "label": "房間"}],
  "sounds": [{"path": "Sounds/SE/se_tap", "kind": "tone", "freq": 880, "seconds": 0.2},
             {"path": "Sounds/SE/se_none", "kind": "silence", "seconds": 0.1}]
})";

class PlaceholderGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // A random number plus the process id keeps test runs in parallel processes out of each
        // other's folders.
        out =
            fs::temp_directory_path() / ("placeholders_" + std::to_string(rd()) + std::to_string(::getpid()));
        fs::create_directories(out);
    }
    void TearDown() override { fs::remove_all(out); }

    tools::PlaceholderManifest Manifest(const std::string& text) {
        tools::PlaceholderManifest manifest;
        // The second argument names the source of the entries; no file of that name is read here.
        manifest.AddJson(nlohmann::json::parse(text), "test.json");
        return manifest;
    }

    fs::path out;
};

TEST_F(PlaceholderGeneratorTest, WritesAtlasTextureAndSoundsThatResourcesLoad) {
    tools::PlaceholderGenerator generator(out.string());
    const auto report = generator.Generate(Manifest(kManifest));
    ASSERT_TRUE(report.Ok()) << report.errors.front();
    EXPECT_EQ(report.written, 4);
    EXPECT_TRUE(fs::exists(out / "Atlas/Common.png"));
    EXPECT_TRUE(fs::exists(out / "Atlas/Common.json"));
    EXPECT_TRUE(fs::exists(out / "Textures/Bg/bg_room.png"));
    EXPECT_TRUE(fs::exists(out / "Sounds/SE/se_tap.wav"));

    ResourcesLibrary resources;
    resources.SetContentDirs({out.string()});
    // This folder is never created, so whatever loads below must come from the generated output.
    resources.SetCacheDir((out / "no-cache").string());
    auto ok = resources.LoadSprite("Atlas/Common", "btn_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->rect.w, 200);
    EXPECT_EQ(ok->border, (SpriteBorder{20, 20, 20, 20}));
    // A sliced button is plain colour inside its outline (no label to stretch).
    EXPECT_EQ(ok->texture->PixelRgba(ok->rect.x + 30, ok->rect.y + 40), 0x3366CCFFu);
    // Offset (100, 40) is the middle of the 200 by 80 button, where a label would be drawn, so
    // plain colour here shows that the bordered sprite got none.
    EXPECT_EQ(ok->texture->PixelRgba(ok->rect.x + 100, ok->rect.y + 40), 0x3366CCFFu);
    auto bg = resources.LoadTexture("Textures/Bg/bg_room");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->Width(), 60);
    EXPECT_EQ(bg->PixelRgba(10, 10), 0x00FF00FFu);
    int labelPixels = 0;
    // Scans the middle of the 60 by 100 image. The green background has red 0, so a top byte (red)
    // above 128 can only come from the label's ink. A count is used because exact glyph pixels
    // depend on the font.
    for (int y = 30; y < 70; ++y) {
        for (int x = 5; x < 55; ++x) {
            labelPixels += (bg->PixelRgba(x, y) >> 24) > 128 ? 1 : 0; // white ink on green
        }
    }
    EXPECT_GT(labelPixels, 20) << "the label is drawn";
    auto clip = resources.LoadAudioClip("Sounds/SE/se_tap");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.2, 0.01);
}

TEST_F(PlaceholderGeneratorTest, OnlyChangedEntriesAreRedone) {
    tools::PlaceholderGenerator generator(out.string());
    ASSERT_TRUE(generator.Generate(Manifest(kManifest)).Ok());
    auto again = generator.Generate(Manifest(kManifest));
    // The same manifest over the same folder writes nothing; all four entries count as unchanged.
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.unchanged, 4);

    std::string changed = kManifest;
    // Both colour strings are 7 characters long, and only the texture uses this one, so exactly
    // one entry differs.
    changed.replace(changed.find("#00FF00"), 7, "#0000FF");
    auto third = generator.Generate(Manifest(changed));
    EXPECT_EQ(third.written, 1);

    // The manifest stays the same here, so the single rewrite shows that a missing output file is
    // also a reason to redo an entry.
    fs::remove(out / "Sounds/SE/se_tap.wav");
    auto fourth = generator.Generate(Manifest(changed));
    EXPECT_EQ(fourth.written, 1);
    EXPECT_TRUE(fs::exists(out / "Sounds/SE/se_tap.wav"));

    // Three entries drop out: the atlas, the texture and se_none. The check is a lower bound
    // because the atlas alone stands for two files.
    auto fewer = generator.Generate(Manifest(R"({"sounds": [{"path": "Sounds/SE/se_tap"}]})"));
    EXPECT_GE(fewer.removed, 3);
    EXPECT_FALSE(fs::exists(out / "Atlas/Common.png"));
}

TEST_F(PlaceholderGeneratorTest, ManifestsMergeAndBadEntriesAreSkipped) {
    tools::PlaceholderManifest manifest;
    manifest.AddJson(nlohmann::json::parse(R"({"atlases": [{"path": "Atlas/A", "sprites": [
        {"name": "x", "w": 10, "h": 10}]}]})"),
                     "one.json");
    manifest.AddJson(nlohmann::json::parse(R"({"atlases": [{"path": "Atlas/A", "sprites": [
        {"name": "y", "w": 10, "h": 10}, {"name": "bad", "w": -1, "h": 10}]}],
        "textures": [{"path": "../escape", "w": 4, "h": 4}, {"path": "T/ok", "w": 4, "h": 4, "color": "red"}],
        "sounds": "nope"})"),
                     "two.json");
    ASSERT_EQ(manifest.Atlases().size(), 1u);
    // Sprites x and y come from different documents but share one atlas path, so they merge; "bad"
    // is dropped for its negative width.
    EXPECT_EQ(manifest.Atlases()[0].sprites.size(), 2u);
    ASSERT_EQ(manifest.Textures().size(), 1u);
    EXPECT_EQ(manifest.Textures()[0].path, "T/ok");
    // One warning for each fault in the second document: the negative width, the path that climbs
    // out, the colour that is not a hex value, and the sounds value that is not a list. The colour
    // fault does not drop T/ok.
    EXPECT_EQ(manifest.Warnings().size(), 4u);
}

TEST_F(PlaceholderGeneratorTest, UnreadableManifestFileIsAnError) {
    const fs::path file = out / "broken.json";
    std::ofstream(file) << "{ not json";
    tools::PlaceholderManifest manifest;
    std::string error;
    EXPECT_FALSE(manifest.AddFile(file.string(), &error));
    EXPECT_NE(error.find("broken.json"), std::string::npos);
}

TEST(PlaceholderPackTest, SpritesDoNotOverlap) {
    std::vector<tools::PlaceholderImage> sprites;
    for (int i = 0; i < 40; ++i) {
        tools::PlaceholderImage s;
        s.name = "s" + std::to_string(i);
        // Gives mixed but repeatable sizes, 10 to 99 wide and 10 to 79 high. For i = 3, 111 % 90 =
        // 21 gives a width of 31 and 159 % 70 = 19 gives a height of 29.
        s.w = 10 + (i * 37) % 90;
        s.h = 10 + (i * 53) % 70;
        sprites.push_back(s);
    }
    const auto packed = tools::PlaceholderGenerator::Pack(sprites);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const PixelRect a{packed.positions[i].first, packed.positions[i].second, sprites[i].w, sprites[i].h};
        // Equality is allowed because x + w is one past the last column, so a sprite may touch the
        // sheet's edge.
        EXPECT_LE(a.x + a.w, packed.width);
        EXPECT_LE(a.y + a.h, packed.height);
        // Starting at i + 1 compares each pair once and never a sprite with itself.
        for (size_t j = i + 1; j < sprites.size(); ++j) {
            const PixelRect b{packed.positions[j].first, packed.positions[j].second, sprites[j].w,
                              sprites[j].h};
            EXPECT_TRUE(PixelRect::Intersect(a, b).IsEmpty()) << i << " " << j;
        }
    }
}

} // namespace
