/*
 * Turns field names into attribution tokens read from the settings. The character and shop helpers
 * only build a field name and hand it to Token, so an index without a product ends as an empty
 * token and not as an error.
 */
#include "game/monetisation/AnalyticsConst.h"

#include "engine/util/Settings.h"

#include <array>
#include <cstdio>

namespace game {

namespace {

constexpr const char* kTokenSettings = "/analytics/attributionTokens/";

// Pads to the two digits the field names use: 3 gives "03", 12 gives "12".
std::string TwoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

} // namespace

std::string AnalyticsConst::Token(const std::string& field) {
    if (field.empty()) {
        return {};
    }
    return engine::Settings::Current().GetString(kTokenSettings + field);
}

std::string AnalyticsConst::CharaClearToken(int character) {
    return Token("Progress_CharaClear" + TwoDigits(character));
}

std::string AnalyticsConst::CharaAfterToken(int character) {
    return Token("Progress_CharaAfter" + TwoDigits(character));
}

// The position in the array is the catalogue index, so the order must follow the catalogue: 0 is
// the beginner set, 12 the time sale box, and -1 or 13 gives an empty name.
std::string AnalyticsConst::PurchaseItemField(int catalogueIndex) {
    static constexpr std::array<const char*, 13> fields = {
        "PurchaseItem_BeginnerSet",       "PurchaseItem_HeartLimitUp01", "PurchaseItem_HeartLimitUp02",
        "PurchaseItem_AdDelete",          "PurchaseItem_Candy004",       "PurchaseItem_Candy010",
        "PurchaseItem_Candy030",          "PurchaseItem_Candy150",       "PurchaseItem_Hint002",
        "PurchaseItem_Hint005",           "PurchaseItem_Hint015",        "PurchaseItem_Hint075",
        "PurchaseItem_TimeSaleLimitedBox"};
    if (catalogueIndex < 0 || catalogueIndex >= static_cast<int>(fields.size())) {
        return {};
    }
    return fields[static_cast<std::size_t>(catalogueIndex)];
}

std::string AnalyticsConst::PurchaseItemToken(int catalogueIndex) {
    return Token(PurchaseItemField(catalogueIndex));
}

} // namespace game
