/*
 * Falls back when the node has no such member or is not an object; text goes through std::stoi, so
 * "12abc" gives 12, while "abc" throws and ends at the fallback.
 */
#include "engine/util/JsonMember.h"

#include <exception>
#include <string>

namespace engine {

int JsonMember::Int(const nlohmann::json& node, const char* name, int fallback) {
    auto it = node.find(name);
    if (it == node.end()) {
        return fallback;
    }
    if (it->is_number()) {
        return it->get<int>();
    }
    if (it->is_string()) {
        try {
            return std::stoi(it->get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return fallback;
}

} // namespace engine
