#pragma once

namespace game {

// The content downloader's status that screens poll.
struct CacheFile {
    enum class StatusCode : int { WAIT = 0, CONNECTING = 1, SUCCESS = 2, ERROR = 3 };
};

} // namespace game
