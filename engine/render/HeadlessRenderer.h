#pragma once

#include "engine/render/Renderer.h"

#include <memory>

struct SDL_Surface;

namespace engine {

// The software back end: draws into a memory surface, needs no display or
// video driver. Tests, --screenshot runs and the content tools use it.
class HeadlessRenderer : public Renderer {
public:
    // Null when the surface or renderer cannot be made.
    static std::unique_ptr<HeadlessRenderer> Create(int width, int height);
    ~HeadlessRenderer() override;

    SDL_Surface* Surface() const { return surface_; }

private:
    HeadlessRenderer(SDL_Renderer* renderer, SDL_Surface* surface);

    SDL_Surface* surface_ = nullptr;
};

} // namespace engine
