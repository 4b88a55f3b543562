/*
 * Wraps an SDL surface that is RGBA32 by the time a Texture holds it, which is what lets the pixel
 * methods assume four bytes per pixel. The factories all end in FromSurface, which converts if
 * needed, sets alpha blending and hands the surface to the new object; the destructor frees it.
 * Failures give a null pointer.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>

namespace engine {
namespace {

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Consumes its argument: the input surface is either returned as it is or freed after conversion,
// even when that conversion fails and gives null.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

} // namespace

Texture::Texture(SDL_Surface* surface) : surface_(surface), id_(NextId()) {}

Texture::~Texture() {
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    surface = ToRgba(surface);
    if (!surface) {
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    return std::shared_ptr<Texture>(new Texture(surface));
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    // The surface already has the right format, so FromSurface does no conversion and the result
    // is not null here. Passing pixels goes through Update, so such a texture starts at version 1.
    auto texture = FromSurface(surface);
    if (rgba) {
        texture->Update(rgba);
    }
    return texture;
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return nullptr;
    }
    return FromRgba(width, height, rgba.data());
}

std::shared_ptr<Texture> Texture::FromEncoded(std::string_view bytes, std::string* error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw itself, also on failure. The bytes need to live only for this
    // call, as decoding produces a separate surface.
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        if (error) {
            *error = std::string("cannot decode image: ") + IMG_GetError();
        }
        return nullptr;
    }
    return FromSurface(surface);
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, std::string* error) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        if (error) {
            *error = "cannot load image " + path + ": " + IMG_GetError();
        }
        return nullptr;
    }
    return FromSurface(surface);
}

int Texture::Width() const {
    return surface_->w;
}
int Texture::Height() const {
    return surface_->h;
}

std::uint32_t Texture::PixelRgba(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return 0;
    }
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint8_t* p = row + x * 4;
    // Red goes in the top byte and alpha in the lowest: bytes 255, 128, 0, 255 give 0xFF8000FF.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::vector<std::uint8_t> Texture::ReadRgba() const {
    std::vector<std::uint8_t> out(static_cast<size_t>(surface_->w) * surface_->h * 4);
    for (int y = 0; y < surface_->h; ++y) {
        // Rows are copied one at a time because the surface's pitch may be larger than width * 4,
        // while the output is tightly packed.
        std::memcpy(out.data() + static_cast<size_t>(y) * surface_->w * 4,
                    static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    static_cast<size_t>(surface_->w) * 4);
    }
    return out;
}

bool Texture::Update(const std::uint8_t* rgba) {
    if (!rgba) {
        return false;
    }
    for (int y = 0; y < surface_->h; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    rgba + static_cast<size_t>(y) * surface_->w * 4, static_cast<size_t>(surface_->w) * 4);
    }
    // Renderers compare this number to notice new pixels, so any other code that writes pixels
    // must bump it too.
    ++version_;
    return true;
}

bool Texture::SavePng(const std::string& path) const {
    return IMG_SavePNG(surface_, path.c_str()) == 0;
}

} // namespace engine
