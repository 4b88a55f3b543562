#pragma once

#include <type_traits>

namespace engine {

// How a tween blends values of T. The default uses T::Lerp when the type has
// one and a + (b - a) * t otherwise; specialise it for other types.
// Relative and incremental tweens also need a + b and a - b.
template <class T> struct TweenValueTraits {
    static T Lerp(const T& a, const T& b, float t) {
        if constexpr (requires { T::Lerp(a, b, t); })
            return T::Lerp(a, b, t);
        else if constexpr (std::is_arithmetic_v<T>)
            return static_cast<T>(a + (b - a) * t);
        else
            return a + (b - a) * t;
    }

    static constexpr bool kCanAdd = requires(const T& a, const T& b) {
        { a + b } -> std::convertible_to<T>;
        { a - b } -> std::convertible_to<T>;
    };
};

} // namespace engine
