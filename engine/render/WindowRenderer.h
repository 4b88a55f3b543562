#pragma once

#include "engine/render/Renderer.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// The window back end: a resizable window with a hardware renderer where
// one is available, else SDL's software one. Initialises SDL video.
class WindowRenderer : public Renderer {
public:
    static std::unique_ptr<WindowRenderer> Create(const std::string& title, int width, int height);
    ~WindowRenderer() override;

    SDL_Window* Window() const { return window_; }
    unsigned WindowId() const;
    bool IsHardware() const { return hardware_; }

private:
    WindowRenderer(SDL_Renderer* renderer, SDL_Window* window, bool hardware);

    SDL_Window* window_ = nullptr;
    bool hardware_ = false;
};

} // namespace engine
