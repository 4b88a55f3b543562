/*
 * Checks that AtomicFile replaces a file as a whole, by way of a temporary file, and can keep the
 * previous content as a backup. Each test works in its own folder, so counting entries or probing
 * names there shows whether a temporary file was left behind.
 */
#include "engine/util/AtomicFile.h"
#include "engine/util/FileBytes.h"
#include "tests/engine/util/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::AtomicFile;

namespace {

std::string Read(const std::string& path) {
    return engine::FileBytes::Read(path).value_or("<missing>");
}

int EntriesIn(const TempDir& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        ++n;
    }
    return n;
}

} // namespace

TEST(AtomicFile, ReplacesAndKeepsTheBackupGeneration) {
    TempDir dir;
    const std::string path = dir.File("a.json");
    const AtomicFile::Options options{path + ".bk", {}};
    ASSERT_TRUE(AtomicFile::Write(path, "one", options));
    // The first write has no earlier content to keep, so no backup appears yet.
    EXPECT_FALSE(std::filesystem::exists(path + ".bk"));
    ASSERT_TRUE(AtomicFile::Write(path, "two", options));
    ASSERT_TRUE(AtomicFile::Write(path, "three", options));
    EXPECT_EQ(Read(path), "three");
    EXPECT_EQ(Read(path + ".bk"), "two");
    // Just the file and its backup remain: "one" was dropped when "two" became the backup, and no
    // temporary file is left.
    EXPECT_EQ(EntriesIn(dir), 2);
}

// A temporary name that exists already (a leftover, another writer's) is
// never written into: the writer takes the next candidate.
TEST(AtomicFile, TemporaryNamesAreCreatedExclusively) {
    TempDir dir;
    const std::string path = dir.File("a.json");
    const std::string taken = dir.File("taken");
    std::ofstream(taken) << "someone else's";
    int asked = 0;
    AtomicFile::Options options;
    // The first request names the occupied file and the second a free one, so two requests prove
    // that the writer moved on after the collision.
    options.tempPath = [&] { return ++asked == 1 ? taken : dir.File("free"); };
    ASSERT_TRUE(AtomicFile::Write(path, "content", options));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Read(taken), "someone else's");
    EXPECT_EQ(Read(path), "content");
    EXPECT_FALSE(std::filesystem::exists(dir.File("free")));

    // Offering the same occupied name every time makes the writer give up with an error instead of
    // looping forever, and the target keeps its old content.
    options.tempPath = [&] { return taken; };
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(path, "lost", options, &error));
    EXPECT_NE(error.find("no free temporary name"), std::string::npos) << error;
    EXPECT_EQ(Read(path), "content");
    EXPECT_EQ(Read(taken), "someone else's");
}

TEST(AtomicFile, DefaultTemporaryNamesAreRecognised) {
    struct Case {
        const char* name;
        bool temp;
    };
    // A match is the base name, ".tmp.", exactly six letters or digits, and optionally ".bk". The
    // false rows miss by one rule each, such as five or seven characters, a hyphen among the six,
    // or another base name.
    const Case cases[] = {
        {"a.json.tmp.Ab3xY9", true},  {"a.json.tmp.Ab3xY9.bk", true}, {"a.json", false},
        {"a.json.bk", false},         {"a.json.tmp.Ab3xY", false},    {"a.json.tmp.Ab3xY9x", false},
        {"b.json.tmp.Ab3xY9", false}, {"a.json.tmp.Ab-xY9", false},   {"a.json.tmp12", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AtomicFile::IsTempNameOf(c.name, "a.json"), c.temp) << c.name;
    }
}
