#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// A draw colour with float channels in 0..1 (straight alpha). The UI turns
// its own colours into this one when it records draw commands.
struct RenderColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr RenderColor White() { return {1, 1, 1, 1}; }
    static constexpr RenderColor Black() { return {0, 0, 0, 1}; }
    static constexpr RenderColor FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                           std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    constexpr RenderColor operator*(const RenderColor& o) const {
        return {r * o.r, g * o.g, b * o.b, a * o.a};
    }
    constexpr bool operator==(const RenderColor&) const = default;

    static std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

} // namespace engine
