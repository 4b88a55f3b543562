/*
 * Checks a forgiving JSON reader and the parse, dump and file helpers beneath it. LenientJson
 * wraps a parsed tree, and indexing it by key or position yields another node even when nothing is
 * there, so lookups can be chained without checks and end in a zero or empty value. JsonText
 * reports failures in a result with ok, error and value instead of throwing.
 */
#include "engine/util/LenientJson.h"
#include "engine/util/JsonText.h"

#include <gtest/gtest.h>

using engine::JsonText;
using engine::LenientJson;
using nlohmann::ordered_json;

namespace {

const char* kScript = R"({
    "steps": [
        {"wait": 300, "limeType": 2, "text": "hi", "rate": 0.85, "photo": true},
        {"timeType": 1, "count": "12", "big": 1e20, "neg": -7.9, "flag": "TRUE"}
    ],
    "zeta": 1,
    "alpha": {"name": "Quellin"},
    "nothing": null
})";

class LenientJsonTest : public ::testing::Test {
protected:
    // Parsed anew for each test, as the framework builds a new fixture object every time. The ok
    // flag is not looked at, so a mistake in the script would show up as failing lookups.
    ordered_json tree = JsonText::ParseOrdered(kScript).value;
};

} // namespace

TEST_F(LenientJsonTest, PresentValuesReadAsStored) {
    auto steps = LenientJson(tree)["steps"];
    EXPECT_EQ(steps.Count(), 2u);
    EXPECT_EQ(steps[0]["wait"].AsInt(), 300);
    EXPECT_EQ(steps[0]["text"].AsString(), "hi");
    EXPECT_FLOAT_EQ(steps[0]["rate"].AsFloat(), 0.85f);
    EXPECT_TRUE(steps[0]["photo"].AsBool());
    EXPECT_EQ(LenientJson(tree)["alpha"]["name"].AsString(), "Quellin");
}

TEST_F(LenientJsonTest, MissingOrOutOfRangeReadsAsEmpty) {
    auto root = LenientJson(tree);
    // Covers a key found only in the other step, positions past the end and below zero, a chain
    // through an absent key, and indexing a string, a number and an array in ways that do not suit
    // them.
    const LenientJson<ordered_json> empties[] = {
        root["steps"][0]["timeType"], root["steps"][2]["wait"],   root["steps"][-1],
        root["absent"]["deeper"][3],  root["alpha"]["name"]["x"], root["zeta"][0],
        root["steps"]["wait"],
    };
    for (const auto& node : empties) {
        EXPECT_FALSE(node.Exists());
        EXPECT_EQ(node.AsInt(), 0);
        EXPECT_EQ(node.AsLong(), 0);
        EXPECT_EQ(node.AsDouble(), 0.0);
        EXPECT_FALSE(node.AsBool());
        EXPECT_EQ(node.AsString(), "");
        EXPECT_EQ(node.Count(), 0u);
        EXPECT_TRUE(node.Keys().empty());
    }
}

TEST_F(LenientJsonTest, OtherTypesConvertOrReadAsZero) {
    auto second = LenientJson(tree)["steps"][1];
    EXPECT_EQ(second["count"].AsInt(), 12); // numeric text
    EXPECT_EQ(second["timeType"].AsString(), "1");
    // 1e20 does not fit an int and stops at the largest one instead of wrapping.
    EXPECT_EQ(second["big"].AsInt(), 2147483647);
    // The fraction is cut off towards zero; rounding would give -8.
    EXPECT_EQ(second["neg"].AsInt(), -7);
    EXPECT_TRUE(second["flag"].AsBool());
    EXPECT_EQ(LenientJson(tree)["steps"][0]["text"].AsInt(), 0);
    EXPECT_EQ(LenientJson(tree)["alpha"].AsInt(), 0);
    EXPECT_EQ(LenientJson(tree)["alpha"].AsString(), "");
    // A stored null differs from an absent key: it exists, yet it still reads as zero.
    EXPECT_TRUE(LenientJson(tree)["nothing"].Exists());
    EXPECT_TRUE(LenientJson(tree)["nothing"].IsNull());
    EXPECT_EQ(LenientJson(tree)["nothing"].AsInt(), 0);
}

TEST_F(LenientJsonTest, ObjectsIndexByPositionInStoredOrder) {
    auto root = LenientJson(tree);
    EXPECT_EQ(root.Keys(), (std::vector<std::string>{"steps", "zeta", "alpha", "nothing"}));
    // Position follows the order in the text, so 1 is zeta. Sorted keys would put nothing there.
    EXPECT_EQ(root[1].AsInt(), 1);
    EXPECT_EQ(root[2]["name"].AsString(), "Quellin");
    EXPECT_EQ(root.Children().size(), 4u);
    EXPECT_TRUE(root.HasKey("zeta"));
    EXPECT_FALSE(root.HasKey("steps2"));
}

TEST(LenientJsonPlain, WorksOverUnorderedJson) {
    // The wrapper takes its JSON type from the argument, so the same calls work on the type that
    // sorts its keys.
    nlohmann::json tree = {{"a", {1, 2, 3}}};
    EXPECT_EQ(LenientJson(tree)["a"][2].AsInt(), 3);
    EXPECT_EQ(LenientJson(tree)["a"][3].AsInt(), 0);
}

TEST(JsonText, ParseReturnsErrorsInsteadOfThrowing) {
    // Besides cut-off input, the list holds a complete object followed by one brace too many: text
    // left over after a value is an error as well.
    for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}}"}) {
        auto result = JsonText::Parse(bad);
        EXPECT_FALSE(result.ok) << bad;
        EXPECT_FALSE(result.error.empty()) << bad;
        EXPECT_TRUE(result.value.is_null()) << bad;
    }
}

TEST(JsonText, ParseSkipsBomAndKeepsOrder) {
    // The first three bytes are the UTF-8 byte order mark, which is not part of JSON and has to be
    // skipped before parsing.
    auto result = JsonText::ParseOrdered("\xEF\xBB\xBF{\"b\":1,\"a\":2}");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(JsonText::Dump(result.value), "{\"b\":1,\"a\":2}");
}

TEST(JsonText, MissingFileIsAnError) {
    auto result = JsonText::ReadFile("/nonexistent-folder/none.json");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot open"), std::string::npos);
}

TEST(JsonText, DumpReplacesInvalidUtf8) {
    nlohmann::json j = std::string("a\xFF");
    // A lone FF byte is not valid UTF-8, and the library's default dump would throw on it. It
    // comes out as U+FFFD instead, which is EF BF BD in UTF-8.
    EXPECT_EQ(JsonText::Dump(j), "\"a\xEF\xBF\xBD\"");
}
