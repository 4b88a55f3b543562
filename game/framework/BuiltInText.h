#pragma once

#include <optional>
#include <string>

namespace game {

// Built-in text resources by path without extension ("infos/Quest"), looked
// up in the content roots in order, as .json, .txt or with no extension.
class BuiltInText {
public:
    static std::optional<std::string> FindPath(const std::string& resourcePath);
    static std::optional<std::string> Load(const std::string& resourcePath);
};

} // namespace game
