#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScale(float screenWidth, float screenHeight) const {
    if (mode_ == ScaleMode::ConstantPixelSize || reference_.x <= 0 || reference_.y <= 0 || screenWidth <= 0 ||
        screenHeight <= 0) {
        return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
    }
    // Blend in log space so that halving one axis and doubling the other cancel out.
    const float logWidth = std::log2(screenWidth / reference_.x);
    const float logHeight = std::log2(screenHeight / reference_.y);
    const float t = std::clamp(match_, 0.0f, 1.0f);
    return std::pow(2.0f, logWidth + (logHeight - logWidth) * t);
}

} // namespace engine
