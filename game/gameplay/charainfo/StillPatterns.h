#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

// A character's still patterns from the character-pattern table (the entry
// under his number + 100): pattern "1", "2", ... each a list of part
// picture names drawn in order. Next steps 1, 2, ..., last, 1, ...
class StillPatterns {
public:
    StillPatterns() = default;
    StillPatterns(const nlohmann::ordered_json& patternTable, int charaID);

    int Count() const { return static_cast<int>(patterns_.size()); }
    // The pattern shown (0 before the first Next).
    int Current() const { return num_; }
    // Steps to the next pattern and gives its part names (".png" and ".jpg"
    // removed); empty for a pattern without parts or a table without any.
    const std::vector<std::string>& Next();

    static std::string TrimExtension(std::string name);

private:
    std::vector<std::vector<std::string>> patterns_;
    int num_ = 0;
};

} // namespace game
