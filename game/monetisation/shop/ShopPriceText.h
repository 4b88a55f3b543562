#pragma once

#include <string>

namespace game {

// Price texts of the shop cards.
class ShopPriceText {
public:
    // The price of a box's parts bought one by one, in the box's own price
    // form: the box's numeric run (digits with their group and decimal
    // separators) gives way to sum as "#,0", so the currency stays where it
    // stood: "NT$1,490" and 135 give "NT$135", "120円" and 240 give "240円".
    // A text without digits gets the sum after it.
    static std::string SamePrice(const std::string& boxPriceText, double sum);
};

} // namespace game
