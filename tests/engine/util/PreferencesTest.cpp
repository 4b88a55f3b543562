/*
 * Checks a typed key-value store kept in one JSON file. Constructing it loads the file, setters
 * change memory only, and Save writes everything out while the previous file becomes the .bk
 * backup. Loading also repairs: an unreadable file is moved aside under a new name, the backup
 * takes its place, and temporary files of interrupted saves are deleted. The tests prepare files
 * in a folder of their own, run one of these steps, and then look at both the values and the
 * folder.
 */
#include "engine/util/Preferences.h"
#include "engine/util/Log.h"
#include "tests/engine/util/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

using engine::Preferences;

namespace {

// Opened in binary mode so that comparisons see the exact bytes. A file that cannot be opened
// reads as empty text.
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
        // The smallest int is written as a subtraction because 2147483648 on its own does not fit
        // an int.
        prefs.SetInt("min", -2147483647 - 1);
        prefs.SetFloat("volume", 0.75f);
        // A whole number must come back as a float. GetFloat does not accept a stored int, so if
        // the file lost the type, reading would give the default instead of 2.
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
    // Written as the shortest text that restores the same float. Widened to a double it would read
    // 0.10000000149011612; the comma in the search makes sure the digits end after 0.1.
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
    // Types are not converted: a float or numeric text read as an int gives the caller's default,
    // even for the string "7".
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
    // Reload drops the unsaved 2 and returns to what the last save wrote.
    prefs.Reload();
    EXPECT_EQ(prefs.GetInt("a"), 1);
}

TEST(Preferences, SaveKeepsOneBackupGenerationAndNoTemporaryFiles) {
    TempDir dir;
    const std::string path = dir.File("p.json");
    Preferences prefs(path);
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    const std::string first = ReadText(path);
    EXPECT_FALSE(std::filesystem::exists(path + ".bk"));
    prefs.SetInt("a", 2);
    ASSERT_TRUE(prefs.Save());
    // The backup is byte for byte the file as it was before the second save.
    EXPECT_EQ(ReadText(path + ".bk"), first);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"p.json", "p.json.bk"}));
}

TEST(Preferences, FailedSaveReportsFalseAndLeavesNoTemporaryFile) {
    TempDir dir;
    // A folder where the file should be makes the write fail.
    const std::string path = dir.File("p.json");
    // Constructed before the folder is made. Loading sets a folder in the file's place aside, so
    // the other order would clear the way and the save would succeed.
    Preferences prefs(path);
    std::filesystem::create_directories(dir.File("p.json/x"));
    prefs.SetInt("a", 2);
    engine::Log::SetEnabled(false);
    EXPECT_FALSE(prefs.Save());
    engine::Log::SetEnabled(true);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++entries;
    }
    // The one entry is the blocking folder itself, so the failed save cleaned up its temporary
    // file.
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// Returns the content of the file that loading set aside, or a marker for a folder or for no such
// file. An empty file gives empty text, which differs from the marker for none, so the two cases
// can be told apart. With several matches it returns whichever the directory lists first, so it
// suits tests that expect one.
std::string AsideContent(const TempDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        if (entry.path().filename().string().rfind("p.json.unreadable.", 0) == 0) {
            return entry.is_directory() ? "<folder>" : ReadText(entry.path().string());
        }
    }
    return "<none>";
}

TEST(Preferences, DamagedFileIsSetAsideAndTheBackupLoaded) {
    struct Damage {
        const char* label;
        std::string content; // empty with folder = a folder in its place
        bool folder;
        const char* cause;
    };
    // The first row is cut off after a complete k0 entry, yet the readable part is not salvaged:
    // all values must come from the backup. The cause is the reason expected in parentheses in the
    // log.
    const std::vector<Damage> damages = {
        {"truncated", "{\"k0\": \"v0\", \"k1\": \"v", false, "not JSON"},
        {"garbage", "\x01\x02garbage", false, "not JSON"},
        {"empty", "", false, "empty"},
        {"blank", "  \n", false, "empty"},
        {"not an object", "[1, 2]", false, "not a JSON object"},
        {"folder", "", true, "not a file"},
    };
    for (const Damage& damage : damages) {
        TempDir dir;
        const std::string path = dir.File("p.json");
        {
            Preferences prefs(path);
            for (int i = 0; i < 200; ++i) {
                prefs.SetString("k" + std::to_string(i), "v" + std::to_string(i));
            }
            ASSERT_TRUE(prefs.Save());
            prefs.SetInt("later", 1);
            // The first save wrote the 200 keys; this one moves that file to the backup, so
            // "later" exists only in the main file.
            ASSERT_TRUE(prefs.Save()); // the backup now holds the 200 keys
        }
        // Removed first because a folder cannot be created where a file of that name still exists.
        std::filesystem::remove(path);
        if (damage.folder) {
            std::filesystem::create_directories(path + "/x");
        } else {
            WriteText(path, damage.content);
        }
        // Capture covers just the constructor, where the load and the repair happen. The captured
        // text can still be read after capture is switched off.
        engine::Log::SetCapture(true);
        engine::Log::ClearCapture();
        Preferences prefs(path);
        engine::Log::SetCapture(false);
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(prefs.GetString("k" + std::to_string(i)), "v" + std::to_string(i)) << damage.label;
        }
        EXPECT_NE(engine::Log::Captured().find(std::string("(") + damage.cause + ")"), std::string::npos)
            << damage.label << ": " << engine::Log::Captured();
        EXPECT_EQ(AsideContent(dir), damage.folder ? "<folder>" : damage.content) << damage.label;
        // Back in place, so a start without any save in between finds the keys too.
        EXPECT_EQ(Preferences(path).GetString("k199"), "v199") << damage.label;
    }
}

TEST(Preferences, MissingFileLoadsItsBackup) {
    TempDir dir;
    const std::string path = dir.File("p.json");
    {
        Preferences prefs(path);
        prefs.SetString("userKey", "abc");
        ASSERT_TRUE(prefs.Save());
        // The second save is what creates the backup, even though nothing has changed since the
        // first.
        ASSERT_TRUE(prefs.Save());
    }
    std::filesystem::remove(path);
    Preferences prefs(path);
    EXPECT_EQ(prefs.GetString("userKey"), "abc");
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    // The first save after a recovery must not cost the recovered key its place in the backup.
    EXPECT_NE(ReadText(path + ".bk").find("userKey"), std::string::npos);
}

TEST(Preferences, DamagedFileWithoutBackupStartsEmpty) {
    TempDir dir;
    const std::string path = dir.File("p.json");
    WriteText(path, "{\"a\": 1,");
    engine::Log::SetEnabled(false);
    Preferences prefs(path);
    engine::Log::SetEnabled(true);
    // The text does contain a, but with no backup to fall back on the store starts empty rather
    // than keep part of a broken file.
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(AsideContent(dir), "{\"a\": 1,");
    prefs.SetInt("b", 3);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(path).GetInt("b"), 3);
}

TEST(Preferences, TemporaryFilesOfKilledSavesAreRemovedAtLoad) {
    TempDir dir;
    const std::string path = dir.File("p.json");
    WriteText(path + ".tmp.Ab3xYz", "{}");
    WriteText(path + ".tmp.Ab3xYz.bk", "{}");
    // Only names with six letters or digits after ".tmp." belong to this store's saves. This one
    // has seven and the next has another base name, so both must survive the load.
    WriteText(dir.File("p.json.tmp.notours"), "{}");
    WriteText(dir.File("other.json.tmp.Ab3xYz"), "{}");
    Preferences prefs(path);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp.Ab3xYz"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp.Ab3xYz.bk"));
    EXPECT_TRUE(std::filesystem::exists(dir.File("p.json.tmp.notours")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("other.json.tmp.Ab3xYz")));
}

TEST(Preferences, OutOfRangeIntReadsAsDefault) {
    TempDir dir;
    const std::string path = dir.File("p.json");
    // These are 2 to the power 32 and its negative. Cut to 32 bits both would become 0, so getting
    // the default 9 shows that the value was rejected, not wrapped.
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
    // Switching files replaces the values in memory. The unsaved a is dropped and not merged into
    // the other file's keys.
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetString("k"), "v");
}
