/*
 * Checks form decoding through both parser entry points, which must give equal fields for the same
 * text.
 */
#include "server/FormText.h"

#include <gtest/gtest.h>

namespace {

TEST(FormTextTest, DecodesFieldsAsFormEncodingHasIt) {
    const struct {
        const char* text;
        server::FormText::Fields expected;
    } cases[] = {
        {"a=1&b=x%2By%3D", {{"a", "1"}, {"b", "x+y="}}},
        {"note=two+words", {{"note", "two words"}}},
        {"bad=%ZZ%4", {{"bad", "%ZZ%4"}}},
        {"a=1&a=2", {{"a", "1"}}},
        {"a=1&a=2222", {{"a", "1"}}},
        {"a=2222&a=1&b=2", {{"a", "2222"}, {"b", "2"}}},
        {"k=abc&savedata=QUJD%2B%2F%3D%3D&x=1", {{"k", "abc"}, {"savedata", "QUJD+/=="}, {"x", "1"}}},
        {"flag&&=&e=", {{"flag", ""}, {"", ""}, {"e", ""}}},
        {"%E4%B8%AD=%E6%96%87", {{"中", "文"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        server::FormText::Fields fields;
        server::FormText::Parse(c.text, fields);
        EXPECT_EQ(fields, c.expected) << c.text;
        server::FormText::Fields inPlace;
        server::FormText::ParseInPlace(std::string(c.text), inPlace);
        EXPECT_EQ(inPlace, c.expected) << c.text;
    }
}

} // namespace
