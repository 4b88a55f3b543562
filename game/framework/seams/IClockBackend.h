#pragma once

namespace game {

// What the game clock asks of the backend client. Unregistered: the neutral answers below.
class IClockBackend {
public:
    virtual ~IClockBackend() = default;
    // True while a transfer receive runs (the clock then does not tick).
    virtual bool IsTransferReceiving() { return false; }
    // A server time request failed with this code.
    virtual void OnTimeRequestFailed(int code) { (void)code; }
};

} // namespace game
