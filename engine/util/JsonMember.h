#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Reads of single members of a peer's JSON reply, which may send numbers
// either as numbers or as text.
class JsonMember {
public:
    // The member as a whole number: a number (fractions cut toward zero) or
    // text that starts with one; the fallback when missing or unreadable.
    static int Int(const nlohmann::json& node, const char* name, int fallback);
};

} // namespace engine
