#include "game/monetisation/shop/ShopPriceText.h"

#include "engine/util/NumberFormat.h"

#include <regex>

namespace game {

std::string ShopPriceText::SamePrice(const std::string& boxPriceText, double sum) {
    // One run: a digit, then digits and separators, ending on a digit.
    static const std::regex kNumber("[0-9](?:[0-9., ]*[0-9])?");
    const std::string total = engine::NumberFormat::Format(sum, "#,0");
    std::smatch match;
    if (!std::regex_search(boxPriceText, match, kNumber)) {
        return boxPriceText + total;
    }
    return match.prefix().str() + total + match.suffix().str();
}

} // namespace game
