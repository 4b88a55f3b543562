/*
 * Exercises ResourcesLibrary against real folders and zip bundles: lookup order, choice of
 * extension, sharing of loaded objects, atlases, and refusal of broken bundles or unsafe paths.
 * The fixture gives each test a fresh root with two content folders and a cache folder, and the
 * tests drop files or zips into these before asking for them by path. Entries inside a bundle
 * become visible to plain lookups only after LoadBundle, and vanish again after UnloadBundle. PNGs
 * with a chosen red value act as markers that tell which copy was loaded.
 */
#include "engine/assets/ResourcesLibrary.h"
#include "engine/assets/ResourcesPath.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

using namespace engine;
namespace fs = std::filesystem;

namespace {

fs::path UniqueDir(const std::string& tag) {
    std::random_device rd;
    fs::path dir =
        fs::temp_directory_path() / ("res_" + tag + "_" + std::to_string(rd()) + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

void WriteFile(const fs::path& path, const std::string& data) {
    // Creates missing parents first, since an output stream does not create folders and would fail
    // silently.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

void WriteZip(const fs::path& path, const std::map<std::string, std::string>& entries) {
    int code = 0;
    // ZIP_CREATE allows a new file and ZIP_TRUNCATE discards an old one, so the archive holds
    // exactly the given entries.
    zip_t* z = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : entries) {
        // libzip reads the buffer only in zip_close, so the data needs a heap copy that outlives
        // this loop pass. The extra byte keeps the malloc size above zero for an empty entry.
        auto* copy = static_cast<char*>(malloc(data.size() + 1));
        memcpy(copy, data.data(), data.size());
        // The final 1 hands the buffer to libzip, which releases it with free; that is why it
        // comes from malloc and is not freed here.
        zip_source_t* src = zip_source_buffer(z, copy, data.size(), 1);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    // This call writes the archive to disk; until then the entries are only queued.
    ASSERT_EQ(zip_close(z), 0);
}

// Makes a real PNG in which each pixel has red r and 255 in the other three channels, so a test
// can recognise an image by its red value. It goes through a temp file because the texture is
// saved by path.
std::string PngBytes(int w, int h, std::uint8_t r) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = r;
    auto texture = Texture::FromRgba(w, h, rgba);
    const fs::path tmp = UniqueDir("png") / "x.png";
    texture->SavePng(tmp.string());
    std::ifstream in(tmp, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove_all(tmp.parent_path());
    return bytes;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = UniqueDir("t");
        builtIn = root / "content";
        generated = root / "generated";
        cache = root / "cache";
        fs::create_directories(builtIn);
        fs::create_directories(generated);
        fs::create_directories(cache);
        // The order matters: the first folder wins over the second when both hold the same path.
        resources.SetContentDirs({builtIn.string(), generated.string()});
        resources.SetCacheDir(cache.string());
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root, builtIn, generated, cache;
    ResourcesLibrary resources;
};

TEST_F(ResourcesTest, FindsByPathWithoutExtension) {
    WriteFile(builtIn / "infos/Quest.json", R"({"a": 1})");
    auto json = resources.LoadJson("infos/Quest");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["a"], 1);
    // A path that already carries its extension is accepted too.
    EXPECT_EQ(resources.LoadText("infos/Quest.json"), R"({"a": 1})");
    EXPECT_FALSE(resources.LoadText("infos/Missing"));
}

TEST_F(ResourcesTest, LookupOrderIsBuiltInThenCacheThenBundle) {
    WriteFile(cache / "Texts/hello.txt", "cache");
    WriteZip(cache / "set1.zip",
             {{"manifest.json", R"({"name": "set1", "assets": ["Texts/hello.txt", "Texts/only.txt"]})"},
              {"Texts/hello.txt", "bundle"},
              {"Texts/only.txt", "bundle only"}});
    ASSERT_TRUE(resources.LoadBundle("set1.zip"));
    // Both the cache folder and the loaded bundle hold this path, and the loose cache file wins.
    // Texts/only exists just in the bundle, so the lookup falls through to it.
    EXPECT_EQ(resources.LoadText("Texts/hello"), "cache");
    EXPECT_EQ(resources.Find("Texts/hello")->origin, ResourcesLibrary::Origin::Cache);
    EXPECT_EQ(resources.LoadText("Texts/only"), "bundle only");
    EXPECT_EQ(resources.Find("Texts/only")->origin, ResourcesLibrary::Origin::Bundle);

    // Files are added from the lower priority to the higher, and each new one must take over at
    // once. This also shows that an earlier text result is not kept and served again.
    WriteFile(generated / "Texts/hello.txt", "generated");
    EXPECT_EQ(resources.LoadText("Texts/hello"), "generated");
    WriteFile(builtIn / "Texts/hello.txt", "built-in");
    EXPECT_EQ(resources.LoadText("Texts/hello"), "built-in");
    EXPECT_EQ(resources.Find("Texts/hello")->origin, ResourcesLibrary::Origin::BuiltIn);

    // The bundle was loaded by file name, set1.zip, but is unloaded by its bare name.
    EXPECT_TRUE(resources.UnloadBundle("set1"));
    EXPECT_FALSE(resources.LoadText("Texts/only"));
}

TEST_F(ResourcesTest, KindPicksTheMatchingExtension) {
    WriteFile(builtIn / "Chara/face.json", "{}");
    WriteFile(builtIn / "Chara/face.png", PngBytes(4, 2, 200));
    auto texture = resources.LoadTexture("Chara/face");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(resources.LoadTexture("Chara/face"), texture); // shared while held
    // The same path gives the PNG to LoadTexture and the JSON to LoadText, so the kind asked for
    // picks among files that differ only in extension.
    EXPECT_EQ(resources.LoadText("Chara/face"), "{}");
}

TEST_F(ResourcesTest, JpegAndPngBytesBothDecode) {
    // A PNG under a .jpg name still decodes: the bytes decide, not the name.
    WriteFile(cache / "Photo/p1.jpg", PngBytes(3, 3, 10));
    auto texture = resources.LoadTexture("Photo/p1");
    ASSERT_NE(texture, nullptr);
    // PixelRgba packs red into the top byte, so the shift by 24 recovers the 10 given to PngBytes.
    EXPECT_EQ(texture->PixelRgba(1, 1) >> 24, 10u);
}

TEST_F(ResourcesTest, AtlasSpritesByNameFromDiskAndBundle) {
    const std::string atlasJson = R"({"sheet": "Common.png", "sprites": [
        {"name": "btn_ok", "x": 0, "y": 0, "w": 8, "h": 4, "border": [1, 1, 1, 1]},
        {"name": "icon", "x": 8, "y": 0, "w": 8, "h": 8, "pivot": [0, 1]}]})";
    WriteFile(builtIn / "Atlas/Common.json", atlasJson);
    WriteFile(builtIn / "Atlas/Common.png", PngBytes(16, 8, 50));
    auto ok = resources.LoadSprite("Atlas/Common", "btn_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->rect, (PixelRect{0, 0, 8, 4}));
    EXPECT_EQ(ok->border, (SpriteBorder{1, 1, 1, 1}));
    // The one-argument form takes the last path segment as the sprite name and the rest as the
    // atlas path.
    auto icon = resources.LoadSprite("Atlas/Common/icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->pivotY, 1.0f);
    // Sprites of one atlas share a single sheet texture rather than loading a copy each.
    EXPECT_EQ(icon->texture, ok->texture);
    EXPECT_EQ(resources.LoadSprite("Atlas/Common", "nope"), nullptr);

    // The bundled sheet has the same path as the one on disk but red 90 instead of 50. This
    // manifest has no name, so the bundle goes by its file name without ".zip".
    WriteZip(cache / "ui.zip", {{"manifest.json", R"({"assets": ["Atlas/Shop.json", "Atlas/Common.png"]})"},
                                {"Atlas/Shop.json", atlasJson},
                                {"Atlas/Common.png", PngBytes(16, 8, 90)}});
    ASSERT_TRUE(resources.LoadBundle("ui.zip"));
    EXPECT_TRUE(resources.HasBundle("ui"));
    auto shop = resources.LoadSprite("Atlas/Shop", "icon");
    ASSERT_NE(shop, nullptr);
    // A value of 90 shows that an atlas from a bundle takes its sheet from that same bundle, even
    // though a loose file of that path would win an ordinary lookup.
    EXPECT_EQ(shop->texture->PixelRgba(9, 1) >> 24, 90u);
}

TEST_F(ResourcesTest, AtlasWithRectOutsideItsSheetIsRejected) {
    // The sprite spans x from 10 to 18 on a sheet 8 pixels wide. With no "sheet" key, the PNG next
    // to the JSON under the same name is used.
    WriteFile(builtIn / "Atlas/Bad.json", R"({"sprites": [{"name": "a", "x": 10, "y": 0, "w": 8, "h": 8}]})");
    WriteFile(builtIn / "Atlas/Bad.png", PngBytes(8, 8, 1));
    Log::SetCapture(true);
    EXPECT_EQ(resources.LoadAtlas("Atlas/Bad"), nullptr);
    EXPECT_NE(Log::Captured().find("outside the sheet"), std::string::npos);
    Log::SetCapture(false);
}

TEST_F(ResourcesTest, OneBundleByKeyAndBareName) {
    WriteZip(
        builtIn / "chara01.zip",
        {{"manifest.json",
          R"({"name": "chara01", "assets": ["Sprites/Chara01/face.png", "Sounds/v01.wav", "Atlas/Chara01.json", "Atlas/Chara01.png"]})"},
         {"Sprites/Chara01/face.png", PngBytes(5, 5, 77)},
         {"Sounds/v01.wav", "not really a sound"},
         {"Atlas/Chara01.json",
          R"({"sheet": "Chara01.png", "sprites": [{"name": "eye", "x": 0, "y": 0, "w": 2, "h": 2}]})"},
         {"Atlas/Chara01.png", PngBytes(4, 4, 1)}});
    // Not in the cache folder: the copy packed with the content is opened.
    auto face = resources.LoadSpriteFromBundle("chara01.zip", "face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Width(), 5);
    // Asking again while the first result is held returns the same object, not a second decode.
    EXPECT_EQ(resources.LoadSpriteFromBundle("chara01.zip", "face"), face);
    EXPECT_TRUE(resources.HasBundle("chara01"));
    EXPECT_TRUE(resources.HasBundle("chara01.zip"));
    // An asset can be named by its bare file name, as above, or by its full path without the
    // extension; the ".zip" of the bundle is optional as well.
    EXPECT_NE(resources.LoadSpriteFromBundle("chara01", "Sprites/Chara01/face"), nullptr);
    auto atlas = resources.LoadAtlasFromBundle("chara01.zip", "Chara01");
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->GetSprite("eye"), nullptr);
    EXPECT_EQ(resources.LoadSpriteFromBundle("chara01.zip", "nothing"), nullptr);
    // No such archive exists in either place, and the result is null rather than an exception.
    EXPECT_EQ(resources.LoadSpriteFromBundle("other.zip", "face"), nullptr);
    Log::SetCapture(true);
    EXPECT_EQ(resources.LoadAudioClipFromBundle("chara01.zip", "v01"), nullptr); // bad bytes: error, no crash
    Log::SetCapture(false);
}

// One broken archive and a piece of the error text it must produce; name becomes the test's
// suffix, so it has to be a valid and unique identifier.
struct BadBundle {
    const char* name;
    std::map<std::string, std::string> entries;
    const char* reason;
};

class ResourcesBadBundleTest : public ResourcesTest, public ::testing::WithParamInterface<BadBundle> {};

TEST_P(ResourcesBadBundleTest, GivesAnErrorNotACrash) {
    WriteZip(cache / "bad.zip", GetParam().entries);
    std::string error;
    EXPECT_FALSE(resources.LoadBundle("bad.zip", &error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // A load that fails must leave no half-registered bundle behind, or later lookups could reach
    // into it.
    EXPECT_TRUE(resources.BundleNames().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourcesBadBundleTest,
    ::testing::Values(BadBundle{"noManifest", {{"a.txt", "x"}}, "no manifest.json"},
                      BadBundle{"brokenJson", {{"manifest.json", "{oops"}}, "bad manifest.json"},
                      BadBundle{"noList", {{"manifest.json", R"({"name": "x"})"}}, "no asset list"},
                      BadBundle{"notAString", {{"manifest.json", R"({"assets": [3]})"}}, "not a file name"},
                      BadBundle{
                          "missingAsset", {{"manifest.json", R"({"assets": ["a.png"]})"}}, "is missing"},
                      BadBundle{"escapingName",
                                {{"manifest.json", R"({"assets": ["../evil.txt"]})"}, {"../evil.txt", "x"}},
                                "unsafe asset name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, NotAZipGivesAnError) {
    WriteFile(cache / "junk.zip", "this is not a zip archive");
    std::string error;
    EXPECT_FALSE(resources.LoadBundle("junk.zip", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    // The file is absent altogether, which is reported through the same false return as a damaged
    // one.
    EXPECT_FALSE(resources.LoadBundle("missing.zip", &error));
}

TEST_F(ResourcesTest, PathsLeavingTheRootsAreRefused) {
    // The file sits one level above the content folders, so "../secret" would really reach it if
    // the path were simply joined. An empty result therefore means refusal, not a missing file.
    WriteFile(root / "secret.txt", "secret");
    EXPECT_FALSE(resources.LoadText("../secret"));
    EXPECT_FALSE(resources.LoadText("/etc/hostname"));
    EXPECT_FALSE(resources.LoadBundle("../x.zip"));
}

struct PathCase {
    std::string path;
    bool safe;
    std::string stripped;
};

TEST(ResourcesPathTest, ChecksAndStrips) {
    const std::vector<PathCase> cases = {
        {"Atlas/Common", true, "Atlas/Common"},
        {"Sounds/se.tap.wav", true, "Sounds/se.tap"},
        {"v1.2/file", true, "v1.2/file"},
        {"a//b", false, "a//b"},
        {"./a", false, "./a"},
        {"a/../b", false, "a/../b"},
        {"a\\b", false, "a\\b"},
        {"", false, ""},
        {"C:/x", false, "C:/x"},
    };
    // Stripping removes only the last extension of the last segment: "se.tap.wav" becomes
    // "se.tap", while the dot in "v1.2/file" belongs to a folder and stays. It works on the text
    // alone, so unsafe paths go through it as well.
    for (const auto& c : cases) {
        EXPECT_EQ(ResourcesPath::IsSafe(c.path), c.safe) << c.path;
        EXPECT_EQ(ResourcesPath::StripExtension(c.path), c.stripped) << c.path;
    }
}

} // namespace
