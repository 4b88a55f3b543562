/*
 * Turns the engine's draws into SDL_RenderGeometry calls. Rects, textures and sprites are built in
 * shared scratch buffers, which DrawScratch snaps to pixels and DrawGeometry converts and submits;
 * text goes through DrawTexture one line at a time. Textures are uploaded on first use and cached
 * by id and version. The clip stack and layer depth kept here are the reference, and SDL's clip is
 * set again from them after steps that disturb it. Clear starts a frame and Present ends it.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SpriteMesh.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextLineCache.h"
#include "engine/util/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (renderer_) {
        // SDL uses this mode for geometry without a texture; textures carry their own, set in
        // UploadFor.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

Renderer::~Renderer() {
    DestroyRenderer();
}

// Textures go before the renderer, since SDL_DestroyRenderer frees those it still has and their
// pointers would then dangle. Everything is emptied or nulled, so the base destructor can call
// this again after a subclass has.
void Renderer::DestroyRenderer() {
    for (auto& [id, upload] : uploads_) {
        SDL_DestroyTexture(upload.texture);
    }
    uploads_.clear();
    for (SDL_Texture* layer : layers_) {
        SDL_DestroyTexture(layer);
    }
    layers_.clear();
    layerDepth_ = 0;
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
}

int Renderer::Width() const {
    if (!viewport_.IsEmpty()) {
        return viewport_.w;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::Height() const {
    if (!viewport_.IsEmpty()) {
        return viewport_.h;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::SetViewport(const PixelRect& area) {
    viewport_ = area;
    // Inside a layer only the field changes, because SDL's viewport then belongs to the layer's
    // target. Clear applies the stored area to the output.
    if (layerDepth_ == 0) {
        const SDL_Rect rect{area.x, area.y, area.w, area.h};
        SDL_RenderSetViewport(renderer_, area.IsEmpty() ? nullptr : &rect);
    }
}

void Renderer::Clear(RenderColor color) {
    // Clips left over from the last frame are dropped, so each frame starts unclipped.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c{RenderColor::ToByte(color.r), RenderColor::ToByte(color.g),
                      RenderColor::ToByte(color.b), RenderColor::ToByte(color.a)};
    if (viewport_.IsEmpty()) {
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
    } else {
        // The window may have reset the viewport (a resize): set it each frame.
        SDL_RenderSetViewport(renderer_, nullptr);
        // SDL_RenderClear ignores the viewport and paints the whole target, so it makes the black
        // bars and the picture area is filled separately below.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect area{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
        SDL_RenderSetViewport(renderer_, &area);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        // Without blending the fill stores the colour as given, alpha included; blended, a
        // half-transparent white would turn grey over the black. The mode is put back for later
        // draws.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    drawCalls_ = 0;
}

void Renderer::Present() {
    SDL_RenderPresent(renderer_);
    DropDeadUploads();
}

// An upload lives as long as its Texture. One not held by a shared_ptr has an empty owner, which
// counts as expired, so its upload goes at the next Present and is made again when next drawn.
void Renderer::DropDeadUploads() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

// The returned texture belongs to uploads_, so callers must not destroy it or keep it past the
// frame. A changed version replaces the old upload; a hit returns early, so Smooth() is read only
// when uploading.
SDL_Texture* Renderer::UploadFor(const Texture& texture) {
    auto it = uploads_.find(texture.Id());
    if (it != uploads_.end()) {
        if (it->second.version == texture.Version()) {
            return it->second.texture;
        }
        SDL_DestroyTexture(it->second.texture);
        uploads_.erase(it);
    }
    // The renderer picks its own pixel format (converted once here): its
    // native format is what the software blitters handle fastest.
    SDL_Texture* uploaded = SDL_CreateTextureFromSurface(renderer_, texture.Surface());
    if (!uploaded) {
        Log::Error(std::string("Renderer: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded, texture.Smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    std::weak_ptr<const Texture> owner = texture.weak_from_this();
    uploads_[texture.Id()] = {uploaded, texture.Version(), owner};
    return uploaded;
}

void Renderer::DrawRect(const ScreenRect& rect, RenderColor color, const ScreenTransform& transform) {
    scratchVertices_.clear();
    scratchIndices_.clear();
    SpriteMesh::AddQuad(rect, {0, 0, 1, 1}, transform, color, scratchVertices_, scratchIndices_);
    DrawScratch(nullptr, transform);
}

void Renderer::DrawTexture(const Texture& texture, const PixelRect& source, const ScreenRect& rect,
                           RenderColor color, const ScreenTransform& transform) {
    const float tw = static_cast<float>(texture.Width());
    const float th = static_cast<float>(texture.Height());
    // Source pixels become fractions of the texture: {32, 0, 16, 16} in a 64 by 64 texture gives
    // {0.5, 0, 0.25, 0.25}.
    const ScreenRect uv = source.IsEmpty()
                              ? ScreenRect{0, 0, 1, 1}
                              : ScreenRect{source.x / tw, source.y / th, source.w / tw, source.h / th};
    scratchVertices_.clear();
    scratchIndices_.clear();
    SpriteMesh::AddQuad(rect, uv, transform, color, scratchVertices_, scratchIndices_);
    DrawScratch(&texture, transform);
}

void Renderer::DrawSprite(const SpriteDraw& draw) {
    scratchVertices_.clear();
    scratchIndices_.clear();
    SpriteMesh::Build(draw, scratchVertices_, scratchIndices_);
    // A sprite with no texture is still drawn, in its vertex colours alone.
    const Texture* texture = draw.sprite && draw.sprite->texture ? draw.sprite->texture.get() : nullptr;
    DrawScratch(texture, draw.transform);
}

// Rounds corners, not sizes, so a width can change by a pixel: edges 10.4 and 20.5 become 10 and
// 21. A piece whose two edges round to the same pixel disappears. Mirrored transforms count as not
// axis-aligned and keep their exact positions.
void Renderer::DrawScratch(const Texture* texture, const ScreenTransform& transform) {
    if (!transform.IsAxisAligned()) {
        DrawGeometry(texture, scratchVertices_, scratchIndices_);
        return;
    }
    // Unrotated pieces land on whole pixels: neighbouring slices then share
    // their edges exactly, and the software back end leaves no seams.
    for (RenderVertex& v : scratchVertices_) {
        v.position = {std::round(v.position.x), std::round(v.position.y)};
    }
    DrawGeometry(texture, scratchVertices_, scratchIndices_);
}

void Renderer::DrawGeometry(const Texture* texture, const std::vector<RenderVertex>& vertices,
                            const std::vector<int>& indices) {
    // ApplyClip leaves SDL's previous rect in place when the clip is empty, so this test is what
    // stops the draw.
    if (vertices.empty() || indices.empty() || CurrentClip().IsEmpty()) {
        return;
    }
    SDL_Texture* native = texture ? UploadFor(*texture) : nullptr;
    // A failed upload skips the draw; going on with null would paint a flat coloured shape
    // instead.
    if (texture && !native) {
        return;
    }
    std::vector<SDL_Vertex>& converted = nativeVertices_;
    converted.clear();
    for (const RenderVertex& v : vertices) {
        converted.push_back({{v.position.x, v.position.y},
                             {RenderColor::ToByte(v.color.r), RenderColor::ToByte(v.color.g),
                              RenderColor::ToByte(v.color.b), RenderColor::ToByte(v.color.a)},
                             {v.uv.x, v.uv.y}});
    }
    SDL_RenderGeometry(renderer_, native, converted.data(), static_cast<int>(converted.size()),
                       indices.data(), static_cast<int>(indices.size()));
    ++drawCalls_;
}

void Renderer::DrawText(const TextLayout& layout, RenderColor color, const ScreenTransform& transform) {
    std::shared_ptr<Font> font = layout.GetFont();
    if (!font) {
        return;
    }
    // Lines keep the layout's breaks and places, but their glyphs are drawn
    // at the size they take on screen, so scaled canvases stay sharp.
    const float scale = std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
    const int screenSize = static_cast<int>(std::lround(font->PixelSize() * scale));
    if (scale > 0.0f && std::abs(screenSize - font->PixelSize()) >= 1 && screenSize > 0) {
        // If the scaled font cannot be opened, the layout's own font stays and the transform
        // stretches its glyphs.
        if (auto scaled = Font::Open(font->File(), screenSize)) {
            font = scaled;
        }
    }
    // Converts glyph pixels back to layout units, which the transform then scales up. A 16 pixel
    // font at scale 2 opens at 32, so this is 0.5: a texture 100 wide takes 50 units and covers
    // 100 screen pixels.
    const float unitsPerPixel = static_cast<float>(layout.GetFont()->PixelSize()) / font->PixelSize();
    const ScreenRect& area = layout.Rect();
    for (const TextLine& line : layout.Lines()) {
        if (line.text.empty()) {
            continue;
        }
        auto texture = TextLineCache::Global().Get(*font, line.text);
        if (!texture) {
            continue;
        }
        const ScreenRect rect{area.x + line.x, area.y + line.y, texture->Width() * unitsPerPixel,
                              texture->Height() * unitsPerPixel};
        DrawTexture(*texture, {}, rect, color, transform);
    }
}

// The stack stores results already intersected, so the top alone is the effective clip and a
// nested push can never widen it.
void Renderer::PushClip(const PixelRect& rect) {
    clips_.push_back(clips_.empty() ? rect : PixelRect::Intersect(clips_.back(), rect));
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    ApplyClip();
}

PixelRect Renderer::CurrentClip() const {
    return clips_.empty() ? PixelRect{0, 0, Width(), Height()} : clips_.back();
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& c = clips_.back();
    if (c.IsEmpty()) {
        return; // nothing is drawn while it is empty (DrawGeometry checks)
    }
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Reuses the target kept for this depth unless the frame size has changed. On false the depth is
// unchanged, so the caller must not call EndLayer, which would close an enclosing layer.
bool Renderer::BeginLayer() {
    // Layers are all the size of the screen (targets report the same size).
    const int w = Width();
    const int h = Height();
    if (layerDepth_ < layers_.size()) {
        int tw = 0, th = 0;
        SDL_QueryTexture(layers_[layerDepth_], nullptr, nullptr, &tw, &th);
        if (tw != w || th != h) {
            SDL_DestroyTexture(layers_[layerDepth_]);
            // Nulled so that the block below makes a new one, and so a failed creation leaves no
            // dangling pointer in the pool.
            layers_[layerDepth_] = nullptr;
        }
    } else {
        layers_.push_back(nullptr);
    }
    if (!layers_[layerDepth_]) {
        layers_[layerDepth_] =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layers_[layerDepth_]) {
            Log::Error(std::string("Renderer: cannot create a layer: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(layers_[layerDepth_], SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, layers_[layerDepth_]) != 0) {
        Log::Error(std::string("Renderer: cannot draw to a layer: ") + SDL_GetError());
        return false;
    }
    ++layerDepth_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Clips pushed before the layer still apply inside it.
    ApplyClip();
    return true;
}

bool Renderer::EndLayer(std::vector<std::uint8_t>& rgba) {
    if (layerDepth_ == 0) {
        return false;
    }
    // SDL reads from the current target, so this must come before the switch back. The layer is
    // closed even when the read fails.
    const bool read = ReadPixels(rgba);
    --layerDepth_;
    SDL_SetRenderTarget(renderer_, layerDepth_ == 0 ? nullptr : layers_[layerDepth_ - 1]);
    // Clips may have been pushed or popped while the layer was bound, so the outer target needs
    // the current one.
    ApplyClip();
    return read;
}

bool Renderer::ReadPixels(std::vector<std::uint8_t>& rgba) {
    const int w = Width();
    const int h = Height();
    // The cast makes the product size_t, so large frames don't overflow int. Rows are packed at w
    // * 4 bytes: 1920 by 1080 takes 8,294,400.
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    // Reading honours the clip rect in some back ends; read the whole frame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
    ApplyClip();
    return result == 0;
}

std::uint32_t Renderer::ReadPixel(int x, int y) {
    std::uint8_t p[4] = {0, 0, 0, 0};
    // Reads take output coordinates, kept inside the viewport.
    const bool onOutput = layerDepth_ == 0 && !viewport_.IsEmpty();
    const SDL_Rect rect{x + (onOutput ? viewport_.x : 0), y + (onOutput ? viewport_.y : 0), 1, 1};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, p, 4);
    ApplyClip();
    // RGBA32 fixes the byte order in memory, so this packing works on any endianness: opaque red
    // is 0xFF0000FF. If nothing could be read the result is 0.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Saves the current target, so inside an open layer it writes that layer's pixels.
bool Renderer::SavePng(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    if (!ReadPixels(rgba)) {
        Log::Error(std::string("Renderer: cannot read the frame: ") + SDL_GetError());
        return false;
    }
    auto image = Texture::FromRgba(Width(), Height(), rgba);
    if (!image || !image->SavePng(path)) {
        Log::Error("Renderer: cannot write " + path);
        return false;
    }
    return true;
}

} // namespace engine
