#pragma once

namespace engine {

// Something that can be ended once: a subscription, a bag of them.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};

} // namespace engine
