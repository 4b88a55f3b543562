/*
 * Makes a backend reply fit for the log by parsing it, masking the listed members at any depth and
 * printing it again on one line. MaskReply starts the recursion in Mask, which asks IsSecretMember
 * about each object key.
 */
#include "game/backend/ZundLogMask.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace game {
namespace {

constexpr std::array<std::string_view, 8> kSecretMembers = {
    "user_key", "client_password", "issued_client_password", "password", "savedata",
    "jsondata", "receipt",         "inheritance_password",
};

void Mask(nlohmann::ordered_json& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            // The whole value is replaced, even an object or array, so nothing nested under a
            // listed name is printed.
            if (ZundLogMask::IsSecretMember(it.key())) {
                *it = "***";
            } else {
                Mask(*it);
            }
        }
    } else if (node.is_array()) {
        for (auto& e : node) {
            Mask(e);
        }
    }
}

} // namespace

bool ZundLogMask::IsSecretMember(const std::string& name) {
    // The match is exact and case-sensitive: "Password" would pass unmasked.
    for (std::string_view secret : kSecretMembers) {
        if (name == secret) {
            return true;
        }
    }
    return false;
}

std::string ZundLogMask::MaskReply(const std::string& body) {
    // Ordered, so the logged reply reads in the backend's member order.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(body, nullptr, false);
    if (json.is_discarded()) {
        // Unreadable text may still hold a secret: only its size is shown.
        return "(reply not JSON, " + std::to_string(body.size()) + " bytes)";
    }
    Mask(json);
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace game
