#pragma once

#include <map>
#include <string>
#include <utility>

namespace content_check {

// The story picture's blink table: per character, open eye -> (middle, close).
const std::map<std::string, std::pair<std::string, std::string>>& EyeTable(int character);

} // namespace content_check
