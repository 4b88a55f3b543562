#pragma once

#include <functional>
#include <vector>

namespace engine {

// The progress of an asynchronous scene load; done on a later frame.
class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : 0.0f; }
    // Called once done (at once when already done).
    void OnCompleted(std::function<void()> callback) {
        if (done_) {
            callback();
        } else {
            callbacks_.push_back(std::move(callback));
        }
    }
    void Complete() {
        done_ = true;
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (auto& c : callbacks) {
            c();
        }
    }

private:
    bool done_ = false;
    std::vector<std::function<void()>> callbacks_;
};

} // namespace engine
