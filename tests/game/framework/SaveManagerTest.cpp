/*
 * Tests a store that keeps several save files as lists of keys and values in JSON, with a backup
 * beside each. Tests write raw files or set values and save, then often call Fresh to drop the
 * singleton and read the disk again, as after a restart. Damaged files are set aside while the
 * backup takes their place. The transfer path has a fixed order: zip, move the live files away,
 * unzip, then reload, or restore if the install failed. The fixture destroys the instance after
 * each test, as it would otherwise carry values over.
 */
#include "TempFolder.h"

#include "game/framework/Base64.h"
#include "game/framework/Crypt.h"
#include "game/framework/GZipCompressor.h"
#include "game/framework/SaveData.h"
#include "game/framework/SaveFileFormat.h"
#include "game/framework/SaveManager.h"

#include "tests/support/CraftedZip.h"
#include "tests/support/MemoryCap.h"

#include <zip.h>

#include <set>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace game {
namespace test {
using test_support::MemoryCapWorks;
using test_support::RunsWithinMemory;
} // namespace test
namespace {

namespace fs = std::filesystem;
using File = SaveKey::SaveFileName;

// The UTF-8 byte order mark that every saved file is expected to start with.
const std::string kBom = "\xEF\xBB\xBF";
// The two lists are matched by position, so HeartCount has the value 8. Numbers are kept as text.
const std::string kPlayerJson = R"({"keys":["Name","HeartCount","keyCreate"],"values":["小花","8","2"]})";

class SaveManagerTest : public test::TempFolderTest {
protected:
    void TearDown() override {
        SaveManager::DestroyInstance();
        // The legacy folder is static state that outlives the instance, so it has to be cleared
        // separately.
        SaveManager::SetLegacyDir("");
        TempFolderTest::TearDown();
    }
    std::string PathOf(File file) const {
        return dataDir_ + "/TestCo.TestGame." + EnumToName(file) + ".json";
    }
    // Forces the next read to come from disk. References taken from Instance() earlier are
    // dangling after this call; use the returned one.
    SaveManager& Fresh() {
        SaveManager::DestroyInstance();
        return SaveManager::Instance();
    }
    // The content of the file set aside for a save file, "<folder>" for a
    // folder, "<none>" when nothing was set aside.
    std::string AsideContent(File file) const {
        const std::string prefix = fs::path(PathOf(file)).filename().string() + ".unreadable.";
        for (const auto& e : fs::directory_iterator(dataDir_)) {
            // rfind with position 0 tests whether the name starts with the prefix.
            if (e.path().filename().string().rfind(prefix, 0) == 0) {
                return e.is_directory() ? "<folder>" : ReadFile(e.path().string());
            }
        }
        return "<none>";
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dataDir_)) {
            names.insert(e.path().filename().string());
        }
        return names;
    }
};

TEST_F(SaveManagerTest, FourReaderFormsGiveTheSameMapAndSaveWritesPlainJson) {
    const std::string aesText = Crypt::Encrypt(kPlayerJson);
    const std::vector<std::pair<std::string, std::string>> forms = {
        {"plain", kBom + kPlayerJson + "\n"},
        {"base64 gzip", Base64::Encode(GZipCompressor::Compress(kPlayerJson))},
        {"base64 aes", aesText},
        {"base64 gzip base64 aes", Base64::Encode(GZipCompressor::Compress(aesText))},
    };
    for (const auto& [label, content] : forms) {
        WriteFile(PathOf(File::player), content);
        SaveManager& store = Fresh();
        EXPECT_EQ(store.Keys(File::player), (std::vector<std::string>{"Name", "HeartCount", "keyCreate"}))
            << label;
        EXPECT_EQ(store.GetString(File::player, "Name", ""), "小花") << label;
        EXPECT_EQ(store.GetInt(File::player, "HeartCount", 0), 8) << label;
        ASSERT_TRUE(store.Save(File::player)) << label;
        // Whatever form was read, the save writes plain JSON with the byte order mark.
        EXPECT_EQ(ReadFile(PathOf(File::player)), kBom + kPlayerJson + "\n") << label;
        // The save kept the earlier form as a backup. It is removed so that the next form has
        // nothing to fall back on if it cannot be read.
        fs::remove(PathOf(File::player) + ".bk");
    }
}

TEST_F(SaveManagerTest, ExtraValuesAreIgnored) {
    // The second value has no key and is dropped; the file still counts as readable.
    WriteFile(PathOf(File::quest), R"({"keys":["a"],"values":["1","2"]})");
    SaveManager& store = Fresh();
    EXPECT_EQ(store.Keys(File::quest), (std::vector<std::string>{"a"}));
    EXPECT_EQ(store.GetInt(File::quest, "a", 0), 1);
}

// Keys without values mean values were lost: the file is damaged, not
// something to load in part (the next save would drop the keys for good).
TEST_F(SaveManagerTest, MoreKeysThanValuesIsDamaged) {
    WriteFile(PathOf(File::talk) + ".bk", R"({"keys":["a","b","c"],"values":["1","2","3"]})");
    const std::string damaged = R"({"keys":["a","b","c"],"values":["1","2"]})";
    WriteFile(PathOf(File::talk), damaged);
    SaveManager& store = Fresh();
    // Three keys show that the backup was loaded, and the damaged text is kept unchanged beside
    // it.
    EXPECT_EQ(store.Keys(File::talk), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_NE(engine::Log::Captured().find("3 keys but only 2 values"), std::string::npos);
    EXPECT_EQ(AsideContent(File::talk), damaged);
}

TEST_F(SaveManagerTest, TypedValuesAndDefaults) {
    SaveManager& store = SaveManager::Instance();
    store.SetString(File::common, "s", "text")
        .SetInt(File::common, "i", -42)
        .SetFloat(File::common, "f", 0.85f);
    store.SetBool(File::common, "b", true).SetString(File::common, "bad", "abc");
    store.SetString(File::common, "loose", " TRUE ").SetString(File::common, "maybe", "yes");
    EXPECT_EQ(store.GetString(File::common, "s", ""), "text");
    EXPECT_EQ(store.GetInt(File::common, "i", 0), -42);
    EXPECT_EQ(store.GetString(File::common, "f", ""), "0.85");
    EXPECT_FLOAT_EQ(store.GetFloat(File::common, "f", 0), 0.85f);
    EXPECT_EQ(store.GetString(File::common, "b", ""), "True");
    // The default is for absent keys. A value that is present but no number reads as 0, not 7.
    EXPECT_EQ(store.GetInt(File::common, "bad", 7), 0);
    EXPECT_EQ(store.GetFloat(File::common, "bad", 7), 0.0f);
    EXPECT_EQ(store.GetInt(File::common, "absent", 7), 7);
    // Case and surrounding blanks do not matter for a bool.
    EXPECT_TRUE(store.GetBool(File::common, "loose", false));
    engine::Log::ClearCapture();
    // "yes" is not accepted as a bool, so the caller's default comes back either way and the log
    // names the key.
    EXPECT_TRUE(store.GetBool(File::common, "maybe", true));
    EXPECT_FALSE(store.GetBool(File::common, "maybe", false));
    EXPECT_NE(engine::Log::Captured().find("maybe"), std::string::npos);
    EXPECT_THROW(store.GetInt(File::common, "", 0), std::invalid_argument);
    EXPECT_THROW(store.SetInt(File::common, "", 0), std::invalid_argument);
}

// A record lists its fields once in Visit, which takes them by reference so that the same list
// serves writing and reading. The initial values are what a field keeps when the stored text lacks
// it.
struct Record {
    std::string _id;
    int count = 3;
    bool flag = true;
    template <class V> void Visit(V&& v) {
        v("_id", _id);
        v("count", count);
        v("flag", flag);
    }
};

TEST_F(SaveManagerTest, ListsAndRecords) {
    SaveManager& store = SaveManager::Instance();
    store.SetList<int>(File::common, "list", {1, 2, 3});
    // A list is stored inside an object under "target", not as a bare array.
    EXPECT_EQ(store.GetString(File::common, "list", ""), R"({"target":[1,2,3]})");
    EXPECT_EQ(store.GetList<int>(File::common, "list", {}), (std::vector<int>{1, 2, 3}));
    store.SetClass(File::common, "rec", Record{"Asia/Tokyo", 5, false});
    EXPECT_EQ(store.GetString(File::common, "rec", ""), R"({"_id":"Asia/Tokyo","count":5,"flag":false})");
    store.SetString(File::common, "partial", R"({"_id":"x"})");
    const Record partial = store.GetClass(File::common, "partial", Record{});
    EXPECT_EQ(partial._id, "x");
    EXPECT_EQ(partial.count, 3);
    EXPECT_TRUE(partial.flag);
}

TEST_F(SaveManagerTest, BackupSequence) {
    SaveManager& store = SaveManager::Instance();
    const std::string path = PathOf(File::player);
    store.SetInt(File::player, "HeartCount", 1).Save();
    const std::string first = ReadFile(path);
    // The first save has no earlier version to keep, so there is no backup yet.
    EXPECT_FALSE(fs::exists(path + ".bk"));
    store.SetInt(File::player, "HeartCount", 2).Save();
    EXPECT_EQ(ReadFile(path + ".bk"), first);
    EXPECT_NE(ReadFile(path), first);
    store.SetInt(File::player, "HeartCount", 3).Save();
    // Only one older generation is kept: the backup now holds the second save, with HeartCount 2.
    EXPECT_NE(ReadFile(path + ".bk"), first);
    // No temporary files are left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dataDir_)) {
        ++entries;
    }
    // The save file and its backup.
    EXPECT_EQ(entries, 2);
}

TEST_F(SaveManagerTest, FailedSaveLeavesFileAndBackup) {
    SaveManager& store = SaveManager::Instance();
    const std::string path = PathOf(File::player);
    store.SetString(File::player, "v", "1").Save();
    store.SetString(File::player, "v", "2").Save();
    const std::string live = ReadFile(path);
    const std::string backup = ReadFile(path + ".bk");
    // Far longer than the 64-byte limit below, so the write is sure to stop partway.
    store.SetString(File::player, "v", std::string(4000, 'x'));

    // Root ignores permission bits, so the read-only folder would prove nothing there.
    if (::geteuid() != 0) {
        ::chmod(dataDir_.c_str(), 0555);
        EXPECT_FALSE(store.Save());
        ::chmod(dataDir_.c_str(), 0755);
    }
    // A full disk: the write stops after a few bytes.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Lowers the soft limit alone; the hard limit stays, so the process can raise it again
    // afterwards.
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is checked after the limit is lifted, so the limit cannot cut off the test's own
    // output.
    const bool saved = store.Save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFile(path), live);
    EXPECT_EQ(ReadFile(path + ".bk"), backup);
}

TEST_F(SaveManagerTest, CorruptFileLoadsItsBackup) {
    SaveManager& store = SaveManager::Instance();
    const std::string path = PathOf(File::character);
    store.SetInt(File::character, "Status_1", 2).Save();
    store.SetInt(File::character, "Status_1", 3).Save(); // .bk holds Status_1 = 2
    WriteFile(path, "garbage that is no save file");
    SaveManager& reloaded = Fresh();
    // The value is 2 and not 3: recovery goes back one save.
    EXPECT_EQ(reloaded.GetInt(File::character, "Status_1", -1), 2);
    EXPECT_NE(engine::Log::Captured().find("backup"), std::string::npos);
    // The previous version is back in place, and the broken file kept aside.
    EXPECT_EQ(ReadFile(path), ReadFile(path + ".bk"));
    bool aside = false;
    for (const auto& e : fs::directory_iterator(dataDir_)) {
        aside = aside || e.path().filename().string().find(".unreadable.") != std::string::npos;
    }
    EXPECT_TRUE(aside);
    // A further start still finds the value, so the repair lasts.
    EXPECT_EQ(Fresh().GetInt(File::character, "Status_1", -1), 2);
}

TEST_F(SaveManagerTest, CorruptFileWithoutBackupStartsEmpty) {
    // Both lists have two entries, so their lengths match; the repeated key alone makes the file
    // damaged.
    WriteFile(PathOf(File::quest), R"({"keys":["a","a"],"values":["1","2"]})"); // repeated key
    SaveManager& store = Fresh();
    EXPECT_TRUE(store.Keys(File::quest).empty());
    EXPECT_FALSE(fs::exists(PathOf(File::quest)));
    EXPECT_NE(engine::Log::Captured().find("set aside"), std::string::npos);
}

TEST_F(SaveManagerTest, RefusalFlagVersusSaveAllSync) {
    SaveManager& store = SaveManager::Instance();
    store.SetInt(File::player, "HeartCount", 1).Save();
    const std::string before = ReadFile(PathOf(File::player));
    store._isServerBackUping = true;
    store.SetInt(File::player, "HeartCount", 5);
    engine::Log::ClearCapture();
    // While the flag is set, both ordinary ways of saving refuse and the file keeps its bytes.
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.SaveAll(true));
    EXPECT_NE(engine::Log::Captured().find("Save isServerBackUping"), std::string::npos);
    EXPECT_EQ(ReadFile(PathOf(File::player)), before);
    // This way of saving ignores the flag and writes each of the files, including those no value
    // was ever set in.
    EXPECT_TRUE(store.SaveAllSync());
    for (int i = 0; i < SaveManager::kFileCount; ++i) {
        // Relies on the enumerators running from 0 without gaps.
        const File file = static_cast<File>(i);
        EXPECT_TRUE(fs::exists(PathOf(file))) << i;
        // SaveAll(true) raised it once already, SaveAllSync once more.
        EXPECT_EQ(Fresh().GetInt(file, "keyCreate", 0), 2) << i;
    }
    EXPECT_NE(engine::Log::Captured().find("SaveAllSync数6"), std::string::npos);
}

TEST_F(SaveManagerTest, ClearAllThenSavePlayer) {
    SaveManager& store = SaveManager::Instance();
    store.SetInt(File::player, "a", 1).SetInt(File::talk, "b", 2);
    store.SaveAll(false);
    const std::string talk = ReadFile(PathOf(File::talk));
    // Clears the values in memory and leaves the disk alone. Saving the player file then writes
    // empty lists, while the talk file keeps its old content.
    store.ClearAll();
    store.Save(File::player);
    EXPECT_EQ(ReadFile(PathOf(File::player)), kBom + R"({"keys":[],"values":[]})" + "\n");
    EXPECT_EQ(ReadFile(PathOf(File::talk)), talk);
    store.Reload();
    // The reload brings the value back from the untouched file.
    EXPECT_EQ(store.GetInt(File::talk, "b", 0), 2);
}

TEST_F(SaveManagerTest, LegacyFolderFilesMoveIn) {
    const std::string legacy = root_ + "/legacy";
    fs::create_directories(legacy);
    WriteFile(legacy + "/TestCo.TestGame.player.json", kPlayerJson);
    // A file is already in place here, and the one from the legacy folder wins over it.
    WriteFile(PathOf(File::player), R"({"keys":["Name"],"values":["old"]})");
    // Must be set before the instance is created, because the files move in at start-up.
    SaveManager::SetLegacyDir(legacy);
    SaveManager& store = Fresh();
    EXPECT_EQ(store.GetString(File::player, "Name", ""), "小花");
    // The file was moved, not copied, so a later start cannot bring it in again.
    EXPECT_FALSE(fs::exists(legacy + "/TestCo.TestGame.player.json"));
}

TEST_F(SaveManagerTest, ZipAndUnzipRoundTrip) {
    SaveManager& store = SaveManager::Instance();
    store.SetString(File::player, "Name", "花子");
    store.SaveAllSync();
    // The archive is made from the files on disk, hence the SaveAllSync before it.
    ASSERT_TRUE(store.Zip());
    ASSERT_TRUE(fs::exists(store.GetZipFileFullPath()));
    // Moves the live files to ".inheritance.bk" names, which clears the way for an install and
    // keeps a way back.
    store.BackUpAll(true);
    EXPECT_FALSE(fs::exists(PathOf(File::player)));
    EXPECT_TRUE(fs::exists(PathOf(File::player) + ".inheritance.bk"));
    // With memory empty too, the name checked at the end can come only from the archive.
    store.ClearAll();
    EXPECT_TRUE(store.Unzip());
    // A successful install uses up the archive.
    EXPECT_FALSE(fs::exists(store.GetZipFileFullPath()));
    store.Reload();
    EXPECT_EQ(store.GetString(File::player, "Name", ""), "花子");
}

TEST_F(SaveManagerTest, FailedInstallCanBeUndone) {
    SaveManager& store = SaveManager::Instance();
    store.SetString(File::player, "Name", "花子");
    store.SaveAllSync();
    store.BackUpAll(true);
    store.ClearAll();
    WriteFile(store.GetZipFileFullPath(), "not a zip archive");
    EXPECT_FALSE(store.Unzip());
    // Puts the moved files back and reloads them as well: the name is readable without a call to
    // Reload.
    EXPECT_TRUE(store.RestoreBackUpAll());
    EXPECT_EQ(store.GetString(File::player, "Name", ""), "花子");
    EXPECT_TRUE(fs::exists(PathOf(File::player)));
}

TEST_F(SaveManagerTest, UnzipWithoutArchiveChangesNothing) {
    SaveManager& store = SaveManager::Instance();
    store.SetInt(File::player, "a", 1).Save();
    const std::string before = ReadFile(PathOf(File::player));
    // With no archive there is nothing to install, and that counts as success.
    EXPECT_TRUE(store.Unzip());
    EXPECT_EQ(ReadFile(PathOf(File::player)), before);
}

// Builds a transfer archive from names and contents. It returns void because the ASSERT macros
// leave the function with a plain return; they end this helper, not the test that called it.
void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // Truncating drops an earlier archive at the same path, so loops can call this repeatedly.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, data] : entries) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it when the archive
        // is closed, so entries has to live until then.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    // The archive is written to disk at this point, so write errors show up here.
    ASSERT_EQ(zip_close(archive), 0);
}

TEST_F(SaveManagerTest, UnzipRefusesUnexpectedEntries) {
    SaveManager& store = SaveManager::Instance();
    const std::string good = kBom + kPlayerJson + "\n";
    // A path that leaves the folder, an unknown name, an absolute path, and a known name inside a
    // subfolder.
    const std::vector<std::pair<std::string, std::string>> badEntries = {
        {"../x", "evil"},
        {"evil.json", "evil"},
        {"/tmp/abs.json", "evil"},
        {"sub/TestCo.TestGame._dammy.json", good},
    };
    for (const auto& bad : badEntries) {
        // The bad entry comes last, after two acceptable ones. That the player file is still
        // absent shows that nothing is installed before the whole archive has been checked.
        WriteArchive(store.GetZipFileFullPath(),
                     {{"TestCo.TestGame.player.json", good}, {"TestCo.TestGame._dammy.json", good}, bad});
        EXPECT_FALSE(store.Unzip()) << bad.first;
        EXPECT_FALSE(fs::exists(PathOf(File::player))) << bad.first;
        EXPECT_FALSE(fs::exists(root_ + "/x"));
        EXPECT_FALSE(fs::exists(dataDir_ + "/evil.json"));
    }
    // Missing the _dammy file: installs, but reports failure at once.
    WriteArchive(store.GetZipFileFullPath(), {{"TestCo.TestGame.player.json", good}});
    EXPECT_FALSE(store.Unzip());
}

TEST_F(SaveManagerTest, UnreadableFilesNameTheirCause) {
    struct Damage {
        const char* label;
        std::string content;
        bool folder;
        // The start of the reason as it appears in the log, with its opening bracket.
        const char* cause;
    };
    const std::vector<Damage> damages = {
        {"empty", "", false, "(empty"},
        {"byte-order mark only", kBom + "\n", false, "(empty"},
        {"folder", "", true, "(not a file"},
        {"too large", std::string(SaveFileFormat::kMaxBytes + 1, ' '), false, "(too large"},
    };
    for (const Damage& damage : damages) {
        SaveManager& store = Fresh();
        store.SetString(File::quest, "q", damage.label).Save();
        // Saving again without a change still turns the previous file into the backup.
        store.Save(File::quest); // the backup holds the label
        // Frees the name, since one of the cases puts a folder there.
        fs::remove(PathOf(File::quest));
        if (damage.folder) {
            // The folder has a child, so it cannot be removed the way an empty one can.
            fs::create_directories(PathOf(File::quest) + "/x");
        } else {
            WriteFile(PathOf(File::quest), damage.content);
        }
        engine::Log::ClearCapture();
        EXPECT_EQ(Fresh().GetString(File::quest, "q", ""), damage.label);
        const std::string log = engine::Log::Captured();
        EXPECT_NE(log.find(damage.cause), std::string::npos) << damage.label << ": " << log;
        // The reason must be the real one, not a complaint from a decoding step further on that
        // was handed unusable bytes.
        EXPECT_EQ(log.find("Base64"), std::string::npos) << damage.label;
        EXPECT_EQ(log.find("cipher"), std::string::npos) << damage.label;
        EXPECT_NE(AsideContent(File::quest), "<none>") << damage.label;
        // Clears what was set aside, or AsideContent could find this round's file in the next
        // round.
        for (const auto& e : fs::directory_iterator(dataDir_)) {
            if (e.path().filename().string().find(".unreadable.") != std::string::npos) {
                fs::remove_all(e.path());
            }
        }
    }
}

// A few KiB of gzip that unpack to more than any save file holds are refused
// at the bound (the next step would have parsed megabytes of JSON).
TEST_F(SaveManagerTest, GzipBombIsRefusedAndSetAside) {
    // The long value alone fills the limit, and the JSON around it takes the text over.
    const std::string big =
        R"({"keys":["Name"],"values":[")" + std::string(SaveFileFormat::kMaxBytes, 'x') + R"("]})";
    const std::string bomb = Base64::Encode(GZipCompressor::Compress(big));
    // The file itself is small, so its size on disk gives no hint and the bound has to apply while
    // unpacking.
    ASSERT_LT(bomb.size(), 64u * 1024);
    WriteFile(PathOf(File::player) + ".bk", kPlayerJson);
    WriteFile(PathOf(File::player), bomb);
    SaveManager& store = Fresh();
    EXPECT_EQ(store.GetString(File::player, "Name", ""), "小花");
    EXPECT_NE(engine::Log::Captured().find("unpacks to more than"), std::string::npos);
    EXPECT_EQ(AsideContent(File::player), bomb);
}

// Memory that runs out while a file is read makes it an unreadable file, set
// aside like the others, instead of an abort at every start.
TEST_F(SaveManagerTest, AllocationFailureWhileLoadingSetsTheFileAside) {
    if (!test::MemoryCapWorks()) {
        GTEST_SKIP() << "no address-space cap under the sanitizers";
    }
    // 7 MiB of valid JSON against an allowance of 2 MiB, so reading it must run out of memory
    // although nothing in it is damaged.
    const std::string large =
        R"({"keys":["Name"],"values":[")" + std::string(7 * 1024 * 1024, 'x') + R"("]})";
    WriteFile(PathOf(File::talk), large);
    EXPECT_TRUE(test::RunsWithinMemory(2 * 1024 * 1024, [&] {
        SaveManager& store = Fresh();
        return store.Keys(File::talk).empty() && !fs::exists(PathOf(File::talk));
    }));
    // Comparing sizes keeps a failure message to two numbers instead of 7 MiB of text.
    EXPECT_EQ(AsideContent(File::talk).size(), large.size());
}

TEST_F(SaveManagerTest, MissingFileLoadsItsBackup) {
    SaveManager& store = SaveManager::Instance();
    store.SetString(File::common, "userKey", "abc").Save();
    // The second save creates the backup that the rest of the test depends on.
    store.Save(File::common);
    fs::remove(PathOf(File::common));
    SaveManager& reloaded = Fresh();
    EXPECT_EQ(reloaded.GetString(File::common, "userKey", ""), "abc");
    // Saves right after a recovery, the moment at which the last copy of userKey could be lost.
    reloaded.SetInt(File::common, "other", 1).Save();
    // The backup was not replaced by an empty generation.
    EXPECT_NE(ReadFile(PathOf(File::common) + ".bk").find("userKey"), std::string::npos);
    EXPECT_EQ(Fresh().GetString(File::common, "userKey", ""), "abc");
}

TEST_F(SaveManagerTest, TemporaryFilesOfKilledSavesAreRemovedAtStartUp) {
    // Names that the start-up clean-up has to recognise as leftovers of an interrupted save, unzip
    // or restore.
    const std::vector<std::string> ours = {
        "20180517_170000_123",
        "20180517_170000_123.bk",
        "TestCo.TestGame.player.json.tmp.Ab3xY9",
        "TestCo.TestGame.player.json.tmp.Ab3xY9.bk",
        "TestCo.TestGame.savedata.json.tmp.Zz0000",
        "TestCo.TestGame.savedata.json.tmp42",
        "TestCo.TestGame.talk.json.unzip",
        "TestCo.TestGame.talk.json.restore.1700000000000",
    };
    // Near misses that must stay: a letter in place of the final number, a date that is too short,
    // the prefix of another game, and a file that was set aside as unreadable.
    const std::set<std::string> others = {
        "notes.txt",        "20180517_170000_x",
        "2018_170000_1",    "Other.Game.player.json.tmp.Ab3xY9",
        "preferences.json", "TestCo.TestGame.player.json.unreadable.1700000000000",
    };
    for (const std::string& name : ours) {
        WriteFile(dataDir_ + "/" + name, "{}");
    }
    for (const std::string& name : others) {
        WriteFile(dataDir_ + "/" + name, R"({"keys":[],"values":[]})");
    }
    // Creating the instance is what runs the clean-up.
    SaveManager::Instance();
    // Comparing the whole set also shows that start-up adds no files of its own.
    EXPECT_EQ(Names(), others);
}

TEST_F(SaveManagerTest, FailedSaveOfTheOlderStoreIsReported) {
    SaveManager& store = SaveManager::Instance();
    (void)store;
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Fewer bytes than the JSON needs, so the write fails after it has begun.
    small.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = SaveData::SetInt("ad_video_cnt_1", 3);
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    // A failed first write leaves no partial file behind.
    EXPECT_FALSE(fs::exists(SaveData::FilePath()));
    // The same value again is written now, not skipped as unchanged.
    EXPECT_TRUE(SaveData::SetInt("ad_video_cnt_1", 3));
    SaveData::Unload();
    EXPECT_EQ(SaveData::GetInt("ad_video_cnt_1", 0), 3);
    // The fixture does not unload this store, so the test does it, or the values would reach later
    // tests.
    SaveData::Unload();
}

TEST_F(SaveManagerTest, FailedBackUpLeavesEveryFileInPlace) {
    SaveManager& store = SaveManager::Instance();
    store.SetString(File::player, "Name", "花子");
    ASSERT_TRUE(store.SaveAllSync());
    std::vector<std::string> before;
    for (int i = 0; i < SaveManager::kFileCount; ++i) {
        before.push_back(ReadFile(PathOf(static_cast<File>(i))));
    }
    // A folder in the way of the talk file's transfer backup.
    fs::create_directories(PathOf(File::talk) + ".inheritance.bk/x");
    // The talk file cannot be moved because a folder holds its target name. The call has to undo
    // the moves it already made, so that no file is left half transferred.
    EXPECT_FALSE(store.BackUpAll(true));
    for (int i = 0; i < SaveManager::kFileCount; ++i) {
        const File file = static_cast<File>(i);
        EXPECT_EQ(ReadFile(PathOf(file)), before[static_cast<std::size_t>(i)]) << i;
        // Talk is left out because the blocking folder itself sits under that name.
        if (file != File::talk) {
            EXPECT_FALSE(fs::exists(PathOf(file) + ".inheritance.bk")) << i;
        }
    }
    fs::remove_all(PathOf(File::talk) + ".inheritance.bk");
    if (::geteuid() != 0) {
        // A folder where nothing can be moved.
        ::chmod(dataDir_.c_str(), 0555);
        EXPECT_FALSE(store.BackUpAll(true));
        ::chmod(dataDir_.c_str(), 0755);
        for (int i = 0; i < SaveManager::kFileCount; ++i) {
            EXPECT_EQ(ReadFile(PathOf(static_cast<File>(i))), before[static_cast<std::size_t>(i)]) << i;
        }
    }
    // With the obstacles gone the same call succeeds, so the failures left nothing behind that
    // blocks a retry.
    EXPECT_TRUE(store.BackUpAll(true));
    EXPECT_FALSE(fs::exists(PathOf(File::talk)));
    EXPECT_TRUE(fs::exists(PathOf(File::talk) + ".inheritance.bk"));
}

// An install reloads the received files; this device's own ".bk" must never
// stand in for one of them.
TEST_F(SaveManagerTest, ReloadOfAnInstallFailsOnAnUnreadableReceivedFile) {
    SaveManager& store = SaveManager::Instance();
    store.SetString(File::player, "Name", "本機").SetString(File::talk, "t", "本機");
    store.SaveAllSync();
    store.SaveAllSync(); // every file has a ".bk" of this device
    ASSERT_TRUE(store.BackUpAll(true));
    store.ClearAll();
    const std::string good = kBom + kPlayerJson + "\n";
    WriteArchive(store.GetZipFileFullPath(),
                 {{"TestCo.TestGame.player.json", "garbage"}, {"TestCo.TestGame._dammy.json", good}});
    // Unzip accepts the entry with the unreadable content; the damage shows when the files are
    // loaded.
    ASSERT_TRUE(store.Unzip());
    EXPECT_FALSE(store.ReloadInstalled());
    // The device's own backup holds a Name, so an empty result shows that it was not used.
    EXPECT_FALSE(store.ContainsKey(File::player, "Name"));
    // A file the archive did not hold stays empty too.
    EXPECT_FALSE(store.ContainsKey(File::talk, "t"));

    // The receive sequence as the backend client runs it: Reload() while the
    // flag is set serves the install.
    store._isServerBackUping = true;
    // The archive has to be written again, since the install before it used it up.
    WriteArchive(store.GetZipFileFullPath(),
                 {{"TestCo.TestGame.player.json", "garbage"}, {"TestCo.TestGame._dammy.json", good}});
    ASSERT_TRUE(store.Unzip());
    EXPECT_FALSE(store.Reload());
    EXPECT_FALSE(store.ContainsKey(File::player, "Name"));
    WriteArchive(store.GetZipFileFullPath(),
                 {{"TestCo.TestGame.player.json", good}, {"TestCo.TestGame._dammy.json", good}});
    ASSERT_TRUE(store.Unzip());
    // With a readable player file the same call succeeds, and the name is the received one, not
    // that of the device.
    EXPECT_TRUE(store.Reload());
    store._isServerBackUping = false;
    EXPECT_EQ(store.GetString(File::player, "Name", ""), "小花");
    EXPECT_FALSE(store.ContainsKey(File::talk, "t"));
}

// A transfer archive of a hundred bytes that claims gigabytes (in the 32-
// and the 64-bit form) is refused before anything is allocated.
TEST_F(SaveManagerTest, ArchiveClaimingHugeEntriesIsRefusedWithoutTheMemory) {
    SaveManager& store = SaveManager::Instance();
    struct Claim {
        std::uint64_t size;
        bool zip64;
    };
    // The first size lies just below the largest 32-bit number, the next two are 1 TiB and 4 EiB
    // in the 64-bit form, and the last is one byte over the limit.
    const Claim claims[] = {{0xFFFFFFF0ull, false},
                            {1ull << 40, true},
                            {1ull << 62, true},
                            {SaveFileFormat::kMaxBytes + 1, false}};
    for (const Claim& claim : claims) {
        const std::string archive = test_support::CraftedZip::OneEntry("TestCo.TestGame.player.json",
                                                                       kPlayerJson, claim.size, claim.zip64);
        WriteFile(store.GetZipFileFullPath(), archive);
        engine::Log::ClearCapture();
        // The cap of 64 MiB is far below the three large claims, so reserving memory by the
        // claimed size would fail here. The lambda returns true when the archive is refused.
        EXPECT_TRUE(test::RunsWithinMemory(64 * 1024 * 1024, [&] { return !store.Unzip(); })) << claim.size;
        EXPECT_FALSE(fs::exists(PathOf(File::player))) << claim.size;
    }
    // An entry that holds more than it claims is refused too.
    WriteFile(store.GetZipFileFullPath(),
              test_support::CraftedZip::OneEntry("TestCo.TestGame.player.json", kPlayerJson, 10));
    // The entry claims 10 bytes and holds the whole player JSON, so the claimed size cannot be
    // relied on while reading either.
    EXPECT_FALSE(store.Unzip());
}

// Saves killed at random moments: tests/reliability/SaveKillDriver.cpp.

TEST_F(SaveManagerTest, GetSaveKeyWithParameters) {
    EXPECT_EQ(SaveKey::GetSaveKey(SaveKey::Common::datetime), "datetime");
    EXPECT_EQ(SaveKey::GetSaveKey(SaveKey::Character::Status), "Status");
    // Parameters are appended in order, each after an underscore: Status with 3 and 7 gives
    // "Status_3_7".
    EXPECT_EQ(SaveKey::GetSaveKey(SaveKey::Character::Status, std::vector<int>{3}), "Status_3");
    EXPECT_EQ(SaveKey::GetSaveKey(SaveKey::Character::Status, std::vector<int>{3, 7}), "Status_3_7");
    EXPECT_EQ(SaveKey::GetSaveKey(SaveKey::Common::TZARDate, std::vector<std::string>{"0"}), "TZARDate_0");
    // A number without an enumerator gives its digits as the key.
    EXPECT_EQ(SaveKey::GetSaveKey(static_cast<SaveKey::Quest>(42)), "42");
    EXPECT_EQ(SaveKey::GetSaveKey(SaveKey::Common::IsMidnightNotice), "IsMidnightNotice");
    // Pins the numeric values; an enumerator inserted before these would shift them and fail here.
    EXPECT_EQ(static_cast<int>(SaveKey::Common::IsMidnightNotice), 27);
    EXPECT_EQ(static_cast<int>(SaveKey::Player::IsGetMyPageReward), 24);
}

} // namespace
} // namespace game
