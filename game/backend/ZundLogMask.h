#pragma once

#include <string>

namespace game {

// Reply texts as they may be written to the log: the members that identify
// or authenticate the player, or carry save data, are replaced by "***".
class ZundLogMask {
public:
    static std::string MaskReply(const std::string& body);
    static bool IsSecretMember(const std::string& name);
};

} // namespace game
