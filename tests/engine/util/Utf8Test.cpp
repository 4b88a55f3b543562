/*
 * Checks decoding of UTF-8 bytes into code points, with a replacement for each bad byte, and
 * encoding a range of them back.
 */
#include "engine/util/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Utf8;

namespace {

struct DecodeCase {
    std::string bytes;
    std::vector<char32_t> codePoints;
};

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, GivesCodePointsAndOneReplacementPerBadByte) {
    EXPECT_EQ(Utf8::Decode(GetParam().bytes), GetParam().codePoints);
}

// Three bytes E5 A5 BD give U+597D. ED A0 80 would be U+D800 and F4 90 80 80 would be U+110000;
// neither is allowed, so every byte of them becomes its own U+FFFD. The last literal is split
// because a hex escape takes all hex digits that follow, and b would become part of it.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8DecodeTest,
                         ::testing::Values(DecodeCase{"a\xe5\xa5\xbd", {U'a', U'\u597D'}},
                                           DecodeCase{"\xf0\x9f\x98\x80", {U'\U0001F600'}},
                                           // Cut short at the end.
                                           DecodeCase{"\xe5\xa5", {0xFFFD, 0xFFFD}},
                                           // An encoded surrogate is not text.
                                           DecodeCase{"\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
                                           // Above U+10FFFF.
                                           DecodeCase{"\xf4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
                                           DecodeCase{"\xff"
                                                      "b",
                                                      {0xFFFD, U'b'}}));

TEST(Utf8Test, EncodeTakesARangeAndStopsAtTheEnd) {
    const std::vector<char32_t> points = Utf8::Decode("a\xe5\xa5\xbd\xf0\x9f\x98\x80");
    // The arguments are a start index and a count, both in code points. A count past the end, like
    // 99, takes what is there.
    EXPECT_EQ(Utf8::Encode(points, 1, 1), "\xe5\xa5\xbd");
    EXPECT_EQ(Utf8::Encode(points, 1, 99), "\xe5\xa5\xbd\xf0\x9f\x98\x80");
    // Four bytes but two code points, as Length counts code points.
    EXPECT_EQ(Utf8::Length("a\xe5\xa5\xbd"), 2u);
}

} // namespace
