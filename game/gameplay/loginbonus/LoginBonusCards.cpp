/*
 * Makes the day's set of cards and turns it into saved text and back. A new order starts from the
 * fixed defaults and is shuffled in place. Saving and loading both pass through a list of item and
 * count pairs, and loading checks each pair before it yields an order.
 */
#include "game/gameplay/loginbonus/LoginBonusCards.h"

#include "game/framework/Utility.h"

#include <algorithm>

namespace game {

LoginBonusCards::Order LoginBonusCards::Defaults() {
    using Item = Zund::Item;
    return {{{Item::Candy, 1},
             {Item::Candy, 1},
             {Item::Candy, 2},
             {Item::HintGlasses, 1},
             {Item::HintGlasses, 1},
             {Item::HintGlasses, 2}}};
}

LoginBonusCards::Order LoginBonusCards::NewOrder(std::mt19937& random) {
    Order order = Defaults();
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

std::string LoginBonusCards::ToText(const Order& order) {
    std::vector<std::pair<Zund::Item, int>> pairs;
    for (const LoginBonusCard& card : order) {
        pairs.emplace_back(card.item, card.count);
    }
    return Utility::ParseKvpArrayToJson(pairs);
}

std::optional<LoginBonusCards::Order> LoginBonusCards::FromText(const std::string& text) {
    // With exceptions turned off, malformed text becomes a discarded JSON value instead of a
    // throw.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    const auto pairs = Utility::JSONArrayToKvpArray<Zund::Item, int>(json);
    if (!pairs || pairs->size() != kCount) {
        return std::nullopt;
    }
    Order order;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& [item, count] = (*pairs)[i];
        // One bad pair rejects the whole order, so a Candy pair with count 0 at any place gives
        // nothing.
        if ((item != Zund::Item::Candy && item != Zund::Item::HintGlasses) || count < 1) {
            return std::nullopt;
        }
        order[i] = {item, count};
    }
    return order;
}

} // namespace game
