/*
 * Tests how a long text is split into pieces of at most 15000 characters. Short texts stay whole,
 * longer ones are split at line ends where possible, and a line that is too long by itself is cut
 * inside. ExpectSound holds the rules for a split result, and Line builds texts of a known length.
 */
#include "game/backend/title/LongText.h"

#include <gtest/gtest.h>

#include <numeric>

namespace game::test {
namespace {

std::string Join(const std::vector<std::string>& pieces) {
    return std::accumulate(pieces.begin(), pieces.end(), std::string());
}

std::string Line(size_t chars, const std::string& unit = "x") {
    std::string line;
    for (size_t i = 0; i < chars; ++i) {
        line += unit;
    }
    // The line break counts as a character too, so Line(n) is n + 1 characters long.
    return line + "\n";
}

// Every piece within the bound, none empty, and together the whole text.
void ExpectSound(const std::string& text, const std::vector<std::string>& pieces) {
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(Join(pieces), text);
    for (const std::string& piece : pieces) {
        EXPECT_FALSE(piece.empty());
        EXPECT_LE(LongText::CountChars(piece), LongText::kMaxChars);
    }
}

TEST(LongTextTest, ATextWithinTheBoundStaysWhole) {
    const std::string text = Line(14999); // 15000 characters with its line break
    EXPECT_EQ(LongText::Split(text), std::vector<std::string>{text});
    // An empty text still gives one piece, an empty one. ExpectSound refuses empty pieces and so
    // does not fit this case.
    EXPECT_EQ(LongText::Split(""), std::vector<std::string>{""});
}

TEST(LongTextTest, OneCharacterOverIsSplitAtALineEnd) {
    const std::string first = Line(9999);
    const std::string second = Line(5000); // 10000 + 5001 = 15001
    const std::vector<std::string> pieces = LongText::Split(first + second);
    EXPECT_EQ(pieces, (std::vector<std::string>{first, second}));
}

TEST(LongTextTest, ALineLongerThanAPieceIsCutInsideItAndNothingIsLost) {
    // The opening line has 3 characters and the rest 15002 + 2 = 15004, which is over the bound
    // and needs two more pieces.
    const std::string text = "前言\n" + Line(15001, "字") + "結尾";
    const std::vector<std::string> pieces = LongText::Split(text);
    ExpectSound(text, pieces);
    EXPECT_EQ(pieces.front(), "前言\n") << "lines stay whole where they fit";
    EXPECT_EQ(pieces.size(), 3u);
}

TEST(LongTextTest, AFirstLineOverTheBoundGivesNoEmptyFirstPiece) {
    // 40001 + 11 = 40012 characters need at least three pieces, and the first has to be filled
    // completely.
    const std::string text = Line(40000) + Line(10);
    const std::vector<std::string> pieces = LongText::Split(text);
    ExpectSound(text, pieces);
    EXPECT_EQ(pieces.size(), 3u);
    EXPECT_EQ(LongText::CountChars(pieces[0]), LongText::kMaxChars);
}

TEST(LongTextTest, CountsCharactersNotBytes) {
    const std::string text = Line(10000, "條") + Line(4999, "款"); // 15001 characters, far more bytes
    const std::vector<std::string> pieces = LongText::Split(text);
    ExpectSound(text, pieces);
    EXPECT_EQ(pieces.size(), 2u);
    // 7001 characters take 21001 bytes in UTF-8, so this text would be split if bytes were
    // counted.
    EXPECT_EQ(LongText::Split(Line(7000, "條")).size(), 1u);
}

} // namespace
} // namespace game::test
