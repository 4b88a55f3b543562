#pragma once

namespace game {

// The support mail (platform helpers of the app). Unregistered: the neutral answers below.
class ISupportMail {
public:
    virtual ~ISupportMail() = default;
    virtual void Open() {}
};

} // namespace game
