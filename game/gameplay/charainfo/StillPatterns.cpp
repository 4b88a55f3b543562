/*
 * Reads one character's entry from a JSON table into lists of part names, then hands the lists out
 * in a circle. Unexpected input gives fewer patterns or parts instead of an error.
 */
#include "game/gameplay/charainfo/StillPatterns.h"

namespace game {

namespace {

// Next returns a reference, so its empty answer needs storage that outlives the call.
const std::vector<std::string> kNoParts;

std::vector<std::string> PartsOf(const nlohmann::ordered_json& pattern) {
    std::vector<std::string> parts;
    // A value that is not an array gives an empty list, but still counts as a pattern.
    if (!pattern.is_array()) {
        return parts;
    }
    for (const auto& part : pattern) {
        if (part.is_string()) {
            parts.push_back(StillPatterns::TrimExtension(part.get<std::string>()));
        }
    }
    return parts;
}

} // namespace

StillPatterns::StillPatterns(const nlohmann::ordered_json& patternTable, int charaID) {
    if (!patternTable.is_object()) {
        return;
    }
    // Character 3 is looked up under "103".
    auto entry = patternTable.find(std::to_string(charaID + 100));
    if (entry == patternTable.end() || !entry->is_object()) {
        return;
    }
    // Patterns by number from "1" while they follow on.
    for (int number = 1;; ++number) {
        auto pattern = entry->find(std::to_string(number));
        // The first gap ends the list: with "1", "2" and "4", two patterns are kept.
        if (pattern == entry->end()) {
            break;
        }
        patterns_.push_back(PartsOf(*pattern));
    }
}

const std::vector<std::string>& StillPatterns::Next() {
    if (patterns_.empty()) {
        return kNoParts;
    }
    num_ = num_ < Count() ? num_ + 1 : 1;
    return patterns_[static_cast<std::size_t>(num_ - 1)];
}

std::string StillPatterns::TrimExtension(std::string name) {
    for (const char* extension : {".png", ".jpg"}) {
        // Each search starts from the front again, so an extension formed by an erase goes too:
        // "a.p.pngng" becomes "a.png", then "a".
        for (auto at = name.find(extension); at != std::string::npos; at = name.find(extension)) {
            name.erase(at, 4);
        }
    }
    return name;
}

} // namespace game
