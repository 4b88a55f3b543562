#pragma once

#include "engine/core/YieldInstruction.h"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

// A stepwise task: a C++ coroutine that yields wait instructions, started on
// a component with StartCoroutine. It may yield another Coroutine to run it
// to its end before going on:
//
//   engine::Coroutine FadeOut() {
//       co_yield engine::WaitForSeconds(0.2);
//       co_yield OtherStep();   // runs OtherStep to its end first
//   }
class Coroutine {
public:
    struct promise_type {
        YieldInstruction instruction;
        std::unique_ptr<Coroutine> nested;
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always yield_value(YieldInstruction wait) {
            instruction = std::move(wait);
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t) {
            instruction = WaitForNextFrame();
            return {};
        }
        std::suspend_always yield_value(Coroutine&& inner) {
            nested = std::make_unique<Coroutine>(std::move(inner));
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Release(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Runs to the next yield (or the end).
    void Resume() {
        if (handle_ && !handle_.done()) {
            handle_.resume();
        }
    }
    promise_type& Promise() const { return handle_.promise(); }

private:
    void Release() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

} // namespace engine
