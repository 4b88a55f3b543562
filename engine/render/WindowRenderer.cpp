/*
 * Opens an SDL window and a renderer for it, then passes both to one object that owns them. Create
 * returns null after logging the SDL error if video, the window or both renderer attempts fail.
 */
#include "engine/render/WindowRenderer.h"

#include "engine/util/Log.h"

#include <SDL.h>

namespace engine {

WindowRenderer::WindowRenderer(SDL_Renderer* renderer, SDL_Window* window, bool hardware)
    : Renderer(renderer), window_(window), hardware_(hardware) {}

WindowRenderer::~WindowRenderer() {
    // The renderer must go before its window. The base destructor runs only after this body, which
    // would be too late.
    DestroyRenderer();
    SDL_DestroyWindow(window_);
}

unsigned WindowRenderer::WindowId() const {
    return SDL_GetWindowID(window_);
}

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("WindowRenderer: no video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error(std::string("WindowRenderer: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    bool hardware = true;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software fallback is tried only when no accelerated renderer with vsync could be made.
    if (!renderer) {
        hardware = false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("WindowRenderer: no renderer: ") + SDL_GetError());
        // No WindowRenderer owns the window yet, so it is destroyed by hand.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // What SDL gave (a hint may pick the software one for the first call).
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // The reported flags override the earlier guess, which stands only if the query fails.
        hardware = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        Log::Info(std::string("Window renderer: ") + (info.name ? info.name : "?") +
                  (hardware ? " (accelerated)" : " (software)"));
    }
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(renderer, window, hardware));
}

} // namespace engine
