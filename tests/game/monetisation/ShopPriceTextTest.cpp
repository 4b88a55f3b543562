/*
 * Checks that a price text keeps its currency marks while its number gives way to a new sum,
 * rounded to whole units and grouped with commas.
 */
#include "game/monetisation/shop/ShopPriceText.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct PriceCase {
    const char* box;
    double sum;
    const char* expected;
};

TEST(ShopPriceTextTest, SamePriceKeepsTheCurrencyAndReplacesTheWholeNumber) {
    // 9.97 comes out as 10, and an empty box gives the bare number.
    const PriceCase cases[] = {
        {"$5", 12, "$12"},
        {"US$4.99", 9.97, "US$10"},
        {"NT$1,490", 135, "NT$135"},
        {"NT$90", 135, "NT$135"},
        {"NT$1,490", 2985, "NT$2,985"},
        {"¥120", 360, "¥360"},
        {"€1.234,56", 2469, "€2,469"},
        {"120円", 240, "240円"},
        {"", 135, "135"},
    };
    for (const PriceCase& c : cases) {
        EXPECT_EQ(ShopPriceText::SamePrice(c.box, c.sum), c.expected) << c.box;
    }
}

} // namespace
} // namespace game
