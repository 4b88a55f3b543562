/*
 * Reads loosely typed scenario JSON without failing on bad data. Member and At give a reference
 * into the tree they were passed, or one shared null node on a miss, so lookups can be chained
 * unchecked. Int, Float and Bool fetch through Member and convert through NumberOf. Returned
 * references are valid only as long as the tree they point into.
 */
#include "game/gameplay/story/StoryJson.h"

#include <cstdlib>

namespace game {
namespace {

const StoryJson::Json& Empty() {
    static const StoryJson::Json empty;
    return empty;
}

// Leaves out untouched on failure. Text counts only if strtod consumes all of it: "12" gives 12,
// "12a" stops at the a and fails. Empty text needs its own check, since there the end pointer also
// rests on the terminator.
bool NumberOf(const StoryJson::Json& value, double& out) {
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (value.is_boolean()) {
        out = value.get<bool>() ? 1.0 : 0.0;
        return true;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        char* end = nullptr;
        const double parsed = std::strtod(text.c_str(), &end);
        if (!text.empty() && end && *end == '\0') {
            out = parsed;
            return true;
        }
    }
    return false;
}

void RemoveAll(std::string& text, const std::string& what) {
    // Searching from the start again also removes a match formed by an erase: ".p.pngng" becomes
    // ".png", then nothing. The searched text must not be empty, as that is found forever.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what)) {
        text.erase(at, what.size());
    }
}

} // namespace

const StoryJson::Json& StoryJson::Member(const Json& node, const std::string& key) {
    if (!node.is_object()) {
        return Empty();
    }
    auto it = node.find(key);
    return it == node.end() ? Empty() : *it;
}

const StoryJson::Json& StoryJson::At(const Json& node, std::size_t index) {
    if (!node.is_array() || index >= node.size()) {
        return Empty();
    }
    return node[index];
}

int StoryJson::Int(const Json& node, const std::string& key, int fallback) {
    double value = 0;
    // The cast drops the fraction, so "2.7" reads as 2.
    return NumberOf(Member(node, key), value) ? static_cast<int>(value) : fallback;
}

float StoryJson::Float(const Json& node, const std::string& key, float fallback) {
    double value = 0;
    return NumberOf(Member(node, key), value) ? static_cast<float>(value) : fallback;
}

bool StoryJson::Bool(const Json& node, const std::string& key, bool fallback) {
    const Json& value = Member(node, key);
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    double number = 0;
    return NumberOf(value, number) ? number != 0.0 : fallback;
}

std::string StoryJson::Text(const Json& node, const std::string& key) {
    const Json& value = Member(node, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::size_t StoryJson::Size(const Json& node) {
    return node.is_array() ? node.size() : 0;
}

std::string StoryJson::TrimImageExtension(std::string name) {
    RemoveAll(name, ".png");
    RemoveAll(name, ".jpg");
    return name;
}

} // namespace game
