/*
 * Checks that nested batches on one save file hold their values back until the outermost scope
 * ends, while writes to a different file go through at once.
 */
#include "GameplayFixture.h"

#include "game/gameplay/SaveBatch.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using File = SaveKey::SaveFileName;

TEST_F(GameplayTest, SaveBatchWritesOnceWhenTheOutermostCloses) {
    SaveManager& store = SaveManager::Instance();
    {
        SaveBatch outer(File::talk);
        store.SetInt(File::talk, "A", 1);
        SaveBatch::Write(File::talk);
        {
            // Ending this inner scope must leave B out of the file, because the outer batch on the
            // same file is still open.
            SaveBatch inner(File::talk);
            store.SetInt(File::talk, "B", 2);
            SaveBatch::Write(File::talk);
        }
        EXPECT_EQ(TalkFileValue("B"), "<absent>") << "an inner batch does not write";
        // Another file is not held back.
        store.SetInt(File::character, "C", 3);
        SaveBatch::Write(File::character);
        EXPECT_EQ(FileValue(File::character, "C"), "3");
    }
    EXPECT_EQ(TalkFileValue("A"), "1");
    EXPECT_EQ(TalkFileValue("B"), "2");
    EXPECT_FALSE(SaveBatch::IsOpen(File::talk));
}

} // namespace
} // namespace game::test
