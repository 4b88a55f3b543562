#include "engine/util/Preferences.h"
#include "engine/util/Log.h"
#include "tests/engine/util/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using engine::Preferences;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace

TEST(Preferences, RoundTripThroughFile) {
    TempDir dir;
    const std::string path = dir.File("sub/preferences.json");
    {
        Preferences prefs(path);
        prefs.SetInt("debugDateChange", 1);
        prefs.SetInt("min", -2147483647 - 1);
        prefs.SetFloat("volume", 0.75f);
        prefs.SetFloat("whole", 2.0f);
        prefs.SetFloat("tenth", 0.1f);
        prefs.SetString("debugDateChangeDateTime", "2019-04-01 00:00:00");
        prefs.SetString("name", "小花");
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_NE(ReadText(path).find("\"volume\": 0.75"), std::string::npos);
    Preferences again(path);
    EXPECT_EQ(again.GetInt("debugDateChange"), 1);
    EXPECT_EQ(again.GetInt("min"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.75f);
    EXPECT_FLOAT_EQ(again.GetFloat("whole"), 2.0f);
    EXPECT_EQ(again.GetFloat("tenth"), 0.1f);
    EXPECT_NE(ReadText(path).find("\"tenth\": 0.1,"), std::string::npos);
    EXPECT_EQ(again.GetString("debugDateChangeDateTime"), "2019-04-01 00:00:00");
    EXPECT_EQ(again.GetString("name"), "小花");
}

TEST(Preferences, DefaultsForMissingKeysAndOtherTypes) {
    TempDir dir;
    Preferences prefs(dir.File("p.json"));
    prefs.SetInt("i", 5);
    prefs.SetFloat("f", 1.5f);
    prefs.SetString("s", "7");
    EXPECT_EQ(prefs.GetInt("absent", 42), 42);
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    EXPECT_FLOAT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("i", "none"), "none");
    EXPECT_EQ(prefs.GetString("absent"), "");
}

TEST(Preferences, HasDeleteAndDeleteAll) {
    TempDir dir;
    Preferences prefs(dir.File("p.json"));
    prefs.SetInt("a", 1);
    prefs.SetString("b", "x");
    EXPECT_TRUE(prefs.HasKey("a"));
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
}

TEST(Preferences, NothingIsWrittenUntilSave) {
    TempDir dir;
    const std::string path = dir.File("p.json");
    Preferences prefs(path);
    prefs.SetInt("a", 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("a", 2);
    prefs.Reload();
    EXPECT_EQ(prefs.GetInt("a"), 1);
}

TEST(Preferences, SaveLeavesNoTemporaryFiles) {
    TempDir dir;
    Preferences prefs(dir.File("p.json"));
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("a", 2);
    ASSERT_TRUE(prefs.Save());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename(), "p.json");
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(Preferences, FailedSaveReportsFalseAndLeavesNoTemporaryFile) {
    TempDir dir;
    // A non-empty folder where the file should be makes the rename fail.
    const std::string path = dir.File("p.json");
    std::filesystem::create_directories(dir.File("p.json/x"));
    Preferences prefs(path);
    prefs.SetInt("a", 2);
    engine::Log::SetEnabled(false);
    EXPECT_FALSE(prefs.Save());
    engine::Log::SetEnabled(true);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(Preferences, CorruptFileStartsEmptyAndIsKeptUntilSave) {
    TempDir dir;
    const std::string path = dir.File("p.json");
    const std::string corrupt = "{\"a\": 1,";
    WriteText(path, corrupt);
    engine::Log::SetCapture(true);
    engine::Log::ClearCapture();
    Preferences prefs(path);
    engine::Log::SetCapture(false);
    EXPECT_NE(engine::Log::Captured().find("[error] preferences: corrupt file"), std::string::npos);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(ReadText(path), corrupt);
    prefs.SetInt("b", 3);
    ASSERT_TRUE(prefs.Save());
    Preferences again(path);
    EXPECT_EQ(again.GetInt("b"), 3);
}

TEST(Preferences, NonObjectFileCountsAsCorrupt) {
    TempDir dir;
    const std::string path = dir.File("p.json");
    WriteText(path, "[1, 2]");
    engine::Log::SetEnabled(false);
    Preferences prefs(path);
    engine::Log::SetEnabled(true);
    EXPECT_FALSE(prefs.HasKey("0"));
    EXPECT_EQ(ReadText(path), "[1, 2]");
}

TEST(Preferences, OutOfRangeIntReadsAsDefault) {
    TempDir dir;
    const std::string path = dir.File("p.json");
    WriteText(path, R"({"big": 4294967296, "neg": -4294967296})");
    Preferences prefs(path);
    EXPECT_EQ(prefs.GetInt("big", 9), 9);
    EXPECT_EQ(prefs.GetInt("neg", 9), 9);
}

TEST(Preferences, SetPathLoadsThatFile) {
    TempDir dir;
    WriteText(dir.File("other.json"), R"({"k": "v"})");
    Preferences prefs(dir.File("p.json"));
    prefs.SetInt("a", 1);
    prefs.SetPath(dir.File("other.json"));
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetString("k"), "v");
}
