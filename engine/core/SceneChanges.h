#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Counts the changes that can alter the picture without moving a transform
// (transforms count their own, Transform::Version): a component added,
// enabled, disabled or destroyed, an object destroyed, and from the UI layer
// a graphic's, text's, mask's, group's, canvas's or scaler's settings. A
// window compares it from frame to frame and draws only when it moved;
// setters note a change only when the value really differs.
class SceneChanges {
public:
    static void Note() { ++count_; }
    static std::uint64_t Count() { return count_; }
    // field = value, noted when they differ (setters of what is drawn).
    template <class T, class U> static void Assign(T& field, U&& value) {
        if (!(field == value)) {
            field = std::forward<U>(value);
            Note();
        }
    }

private:
    static inline std::uint64_t count_ = 0;
};

} // namespace engine
