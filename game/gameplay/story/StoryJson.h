#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace game {

// Reads of scenario data where a missing key, a missing index or a value of
// the wrong kind reads as false, 0, empty text or an empty node; numbers
// written as text are read as numbers.
class StoryJson {
public:
    using Json = nlohmann::ordered_json;

    static const Json& Member(const Json& node, const std::string& key);
    static const Json& At(const Json& node, std::size_t index);
    static int Int(const Json& node, const std::string& key, int fallback = 0);
    static float Float(const Json& node, const std::string& key, float fallback = 0.0f);
    static bool Bool(const Json& node, const std::string& key, bool fallback = false);
    static std::string Text(const Json& node, const std::string& key);
    static std::size_t Size(const Json& node);
    // The name without ".png" and ".jpg".
    static std::string TrimImageExtension(std::string name);
};

} // namespace game
