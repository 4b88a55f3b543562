// Proves the authoring rules on the built-in content of the source tree.
#include <gtest/gtest.h>

#include "tests/content/ChatScriptCheck.h"
#include "tests/content/FontCheck.h"
#include "tests/content/MasterDataCheck.h"
#include "tests/content/StoryCheck.h"

namespace content_check {
namespace {

// The files and manifests are loaded once and shared by all tests. The faults member belongs to
// one test: gtest makes a new fixture object for each, so a test reports just what it found
// itself.
class BuiltInContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        files = new ContentFiles();
        manifests = new Manifests();
        // Problems met while loading the manifests are kept apart from the tests' own and are
        // asserted in the first test alone, so a broken manifest is not reported again by every
        // other test.
        loadFaults = new Faults();
        manifests->LoadAll(*files, *loadFaults,
                           {"placeholders/characters.json", "placeholders/chat.json",
                            "placeholders/quest.json", "placeholders/shop.json", "placeholders/story.json"});
    }
    static void TearDownTestSuite() {
        delete files;
        delete manifests;
        delete loadFaults;
    }
    // Reading problems go into the running test's faults, so they fail that test along with the
    // rule checks.
    Json Load(const std::string& resource) { return files->LoadJson(resource, faults); }

    static ContentFiles* files;
    static Manifests* manifests;
    static Faults* loadFaults;
    Faults faults;
};

// Static members need a definition outside the class. They stay null until SetUpTestSuite runs.
ContentFiles* BuiltInContentTest::files = nullptr;
Manifests* BuiltInContentTest::manifests = nullptr;
Faults* BuiltInContentTest::loadFaults = nullptr;

TEST_F(BuiltInContentTest, EveryJsonFileParsesAndManifestsAreWellFormed) {
    for (const auto& file : files->JsonFilesUnder("infos")) {
        // LoadJson takes a resource name without its extension, so the 5 characters of ".json" are
        // cut off: infos/Quest.json becomes infos/Quest. The result is dropped, as the recorded
        // faults are what counts here.
        Load(file.substr(0, file.size() - 5));
    }
    EXPECT_TRUE(faults.Empty()) << faults.Report();
    EXPECT_TRUE(loadFaults->Empty()) << loadFaults->Report();
}

TEST_F(BuiltInContentTest, ChatRoutesFollowTheAuthoringRules) {
    CheckChatScript(Load("infos/CharacterLime"), Load("infos/LimeImgName"), *manifests, faults);
    EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(BuiltInContentTest, ProfilesAreCompleteWithTheirPictures) {
    CheckProfiles(Load("infos/CharacterProfile"), *manifests, faults);
    EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(BuiltInContentTest, ScenarioTablesResolve) {
    // Faults from loading the tables land in the same list as those of the checks, so one
    // assertion at the end covers both.
    const Scenario s = Scenario::Load(*files, faults);
    CheckSettingsTables(s, *manifests, faults);
    CheckPatternTable(s.pattern, *manifests, faults);
    EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(BuiltInContentTest, StoriesFollowTheAuthoringRules) {
    const Scenario s = Scenario::Load(*files, faults);
    for (size_t c = 0; c < s.stories.size(); ++c) {
        const std::string n = std::to_string(c + 1);
        // Story files are numbered from 1 with two digits, while c starts at 0: c = 8 gives
        // chara09.json and c = 9 gives chara10.json.
        CheckStory("infos/nuvanuva/chara" + std::string(c < 9 ? "0" : "") + n + ".json", s.stories[c], s,
                   *manifests, faults);
    }
    EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(BuiltInContentTest, QuestsShopTipsAndIndexes) {
    CheckQuests(Load("infos/Quest"), faults);
    // These four names are written out here and looked up in the atlas directly, apart from the
    // quest table's own check.
    for (const char* sprite : {"pre_a", "pre_b", "pre_1", "pre_2"}) {
        EXPECT_TRUE(manifests->HasSprite("SpriteAtlas/Quest", sprite)) << "quest row sprite " << sprite;
    }
    CheckShop(Load("infos/Shop"), *manifests, faults);
    CheckTips(Load("infos/Tips"), faults);
    CheckIndexes(Load("infos/FileInfos"), Load("infos/CacheFiles"), faults);
    EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_F(BuiltInContentTest, FontListCoversEveryContentText) {
    // The list is held as a set of code points, so a character counts once however often it is
    // listed.
    const std::set<char32_t> font = ReadFontList(files->ReadText("infos/TextFont/TextFontData.txt", faults));
    // Stops here if the list could not be read or is far too short, since the checks below would
    // then report almost every character as missing.
    ASSERT_GT(font.size(), 3000u) << faults.Report();
    for (const auto& file : files->JsonFilesUnder("infos")) {
        CheckFontCoverage(file, Load(file.substr(0, file.size() - 5)), font, faults);
    }
    // The default nickname and the mark it replaces.
    CheckFontCoverage("default nickname", Json("小花●"), font, faults);
    // Faults from all files are gathered first, so one run shows every gap in the list.
    EXPECT_TRUE(faults.Empty()) << faults.Report()
                                << "(regenerate the list: python3 tools/content/fontlist.py)";
}

} // namespace
} // namespace content_check
