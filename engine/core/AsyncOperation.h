#pragma once

#include "engine/util/Log.h"
#include "engine/util/Owner.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The progress of an asynchronous scene load; done on a later frame.
class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : 0.0f; }
    // Called once done (at once when already done), unless its owner has
    // ended by then: the load itself may have destroyed it.
    void OnCompleted(Owner owner, std::function<void()> callback) {
        if (done_) {
            Run(owner, callback);
        } else {
            callbacks_.emplace_back(std::move(owner), std::move(callback));
        }
    }
    void Complete() {
        done_ = true;
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (auto& [owner, callback] : callbacks) {
            Run(owner, callback);
        }
    }

private:
    static void Run(const Owner& owner, const std::function<void()>& callback) {
        if (!callback || !owner.IsAlive()) {
            return;
        }
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error("Scene load callback of " + owner.Describe() + " threw: " + e.what());
        } catch (...) {
            Log::Error("Scene load callback of " + owner.Describe() + " threw an unknown exception");
        }
    }

    bool done_ = false;
    std::vector<std::pair<Owner, std::function<void()>>> callbacks_;
};

} // namespace engine
