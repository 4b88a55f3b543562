#pragma once

#include "platform/ScreenMargins.h"

namespace engine {
class RectTransform;
}

namespace game {

// Screen margins that make the in-app web view cover exactly a UI rectangle.
class WebViewUtils {
public:
    static platform::ScreenMargins ToMargins(const engine::RectTransform& rectTransform);
};

} // namespace game
