#pragma once

namespace game {

// The story player (gameplay). Unregistered: the neutral answers below.
class IStory {
public:
    virtual ~IStory() = default;
    // True while a story is open.
    virtual bool IsOpen() { return false; }
};

} // namespace game
