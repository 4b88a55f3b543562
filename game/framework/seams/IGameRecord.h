#pragma once

#include <string>

namespace game {

// The backend's game record (backend). Unregistered: the neutral answers below.
class IGameRecord {
public:
    virtual ~IGameRecord() = default;
    // The record's text under key; "" without a record or key.
    virtual std::string GetGameText(const std::string& key) {
        (void)key;
        return {};
    }
};

} // namespace game
