#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace engine {

// An image held as straight-alpha RGBA pixels in memory. It belongs to no
// renderer: each renderer uploads it on first draw (and again after Update),
// so textures can be loaded and measured headless, before any window exists.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Pixels are w * h * 4 bytes, rows top to bottom, R G B A order.
    static std::shared_ptr<Texture> FromRgba(int width, int height, const std::uint8_t* rgba);
    static std::shared_ptr<Texture> FromRgba(int width, int height, const std::vector<std::uint8_t>& rgba);
    // PNG or JPEG bytes; null (and *error set) when they cannot be decoded.
    static std::shared_ptr<Texture> FromEncoded(std::string_view bytes, std::string* error = nullptr);
    static std::shared_ptr<Texture> FromFile(const std::string& path, std::string* error = nullptr);
    // Takes ownership of the surface (converted to RGBA when needed).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const;
    int Height() const;
    // A process-unique id; renderers key their uploaded copies by it.
    std::uint64_t Id() const { return id_; }
    // Bumped by Update; a renderer re-uploads when it changes.
    std::uint64_t Version() const { return version_; }
    SDL_Surface* Surface() const { return surface_; }

    // RGBA of one pixel (0 outside).
    std::uint32_t PixelRgba(int x, int y) const;
    std::vector<std::uint8_t> ReadRgba() const;
    // Replaces the pixels (same size).
    bool Update(const std::uint8_t* rgba);
    bool SavePng(const std::string& path) const;

    // Renderers nearest-sample these (pixel art and placeholders stay crisp
    // when false); true by default.
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool smooth) { smooth_ = smooth; }

private:
    explicit Texture(SDL_Surface* surface);

    SDL_Surface* surface_ = nullptr;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 0;
    bool smooth_ = true;
};

} // namespace engine
