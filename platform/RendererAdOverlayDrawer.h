#pragma once

#include "platform/AdOverlayDrawer.h"

namespace engine {
class Renderer;
}

namespace platform {

// Draws the desktop ads' placeholders with the engine's renderer, over
// whatever the frame holds already: the banner as a grey strip, the
// rectangle as a framed box, full-screen ads as a dark panel with a close
// button in the top right corner, the rewarded one with its countdown.
class RendererAdOverlayDrawer : public AdOverlayDrawer {
public:
    explicit RendererAdOverlayDrawer(engine::Renderer& renderer) : renderer_(renderer) {}

    void Draw(const AdPlaceholder& placeholder) override;

private:
    void DrawLabel(const std::string& text, const AdPlaceholder::Rect& area, int fontSize);
    void DrawCloseButton(const AdPlaceholder::Rect& button);

    engine::Renderer& renderer_;
};

} // namespace platform
