#pragma once

#include <string>

namespace game {

// The player's identity with the backend: the user key, kept enciphered in
// the device preferences. A key that cannot be read counts as none, so the
// player keeps the transfer road. The client keeps the names as a thin face
// (ZundManager::GetUserKey, SaveUserKey, ResetUserKey).
class ZundIdentity {
public:
    static constexpr const char* kClientUserKey = "vito_xqrqroffeoe";

    static std::string UserKey();
    static void SaveUserKey(const std::string& userKey);
    static void ResetUserKey();
};

} // namespace game
