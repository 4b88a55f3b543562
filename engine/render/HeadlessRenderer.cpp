/*
 * Builds a software SDL renderer over a memory surface and owns both. Create returns an object
 * only once both exist, and the destructor releases them in reverse order.
 */
#include "engine/render/HeadlessRenderer.h"

#include "engine/util/Log.h"

#include <SDL.h>

namespace engine {

HeadlessRenderer::HeadlessRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : Renderer(renderer), surface_(surface) {}

HeadlessRenderer::~HeadlessRenderer() {
    // Must run before the surface is freed, because the renderer draws into it; the base
    // destructor would come too late.
    DestroyRenderer();
    SDL_FreeSurface(surface_);
}

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("HeadlessRenderer: bad size");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("HeadlessRenderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("HeadlessRenderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<HeadlessRenderer>(new HeadlessRenderer(renderer, surface));
}

} // namespace engine
