#pragma once

namespace engine {

// The value of a stream that only says "it happened".
struct Unit {
    constexpr bool operator==(const Unit&) const = default;
};

} // namespace engine
