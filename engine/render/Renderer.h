#pragma once

#include "engine/render/PixelRect.h"
#include "engine/render/RenderColor.h"
#include "engine/render/RenderVertex.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/ScreenTransform.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class TextLayout;

// Draw commands over an SDL renderer. The window back end (WindowRenderer)
// and the headless one (HeadlessRenderer) share all of this code, so a frame
// drawn headless looks like the same frame in a window.
//
// A frame: Clear, then draws (optionally inside PushClip/PopClip pairs),
// then Present. ReadPixels/SavePng read what was drawn since Clear.
class Renderer {
public:
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Size of the frame in pixels: the viewport's, or the whole output's.
    int Width() const;
    int Height() const;

    // The part of the output a frame is drawn in (empty: all of it). Draws,
    // clips, layers and reads are relative to it; Clear paints what lies
    // outside it black (the bars around a letterboxed picture).
    void SetViewport(const PixelRect& area);
    PixelRect Viewport() const { return viewport_; }

    void Clear(RenderColor color);
    // Shows the frame (window) and drops uploads of textures no longer alive.
    virtual void Present();

    // A plain or textured rectangle; texture null draws the colour only.
    // source is in texture pixels (empty = whole texture).
    void DrawRect(const ScreenRect& rect, RenderColor color,
                  const ScreenTransform& transform = ScreenTransform::Identity());
    void DrawTexture(const Texture& texture, const PixelRect& source, const ScreenRect& rect,
                     RenderColor color, const ScreenTransform& transform = ScreenTransform::Identity());
    // Simple, sliced or filled image (see SpriteDraw).
    void DrawSprite(const SpriteDraw& draw);
    // Raw triangles; texture may be null.
    void DrawGeometry(const Texture* texture, const std::vector<RenderVertex>& vertices,
                      const std::vector<int>& indices);
    // Laid-out text; the layout's rect is mapped by transform.
    void DrawText(const TextLayout& layout, RenderColor color,
                  const ScreenTransform& transform = ScreenTransform::Identity());

    // Clip rects nest: each one is intersected with the one it is pushed in.
    void PushClip(const PixelRect& rect);
    void PopClip();
    PixelRect CurrentClip() const;
    size_t ClipDepth() const { return clips_.size(); }

    // Offscreen layers nest: draws between BeginLayer and EndLayer go to a
    // transparent target of the output's size; EndLayer hands back its
    // pixels (RGBA, colours premultiplied by the blending onto transparent)
    // and drawing returns to the target before. False when the back end has
    // no target textures.
    bool BeginLayer();
    bool EndLayer(std::vector<std::uint8_t>& rgba);

    // The pixels drawn so far, RGBA rows top to bottom.
    bool ReadPixels(std::vector<std::uint8_t>& rgba);
    // RGBA of one pixel as 0xRRGGBBAA (tests).
    std::uint32_t ReadPixel(int x, int y);
    bool SavePng(const std::string& path);

    // Draw calls since the last Clear (benchmarks, diagnostics).
    int DrawCallCount() const { return drawCalls_; }
    SDL_Renderer* Native() const { return renderer_; }

protected:
    explicit Renderer(SDL_Renderer* renderer);
    // Subclasses destroy their window or surface after this.
    void DestroyRenderer();

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> owner;
    };

    SDL_Texture* UploadFor(const Texture& texture);
    void DrawScratch(const Texture* texture, const ScreenTransform& transform);
    void ApplyClip();
    void DropDeadUploads();

    SDL_Renderer* renderer_ = nullptr;
    PixelRect viewport_;
    std::unordered_map<std::uint64_t, Upload> uploads_;
    std::vector<PixelRect> clips_;
    std::vector<SDL_Texture*> layers_; // pooled targets, one per nesting depth
    size_t layerDepth_ = 0;
    int drawCalls_ = 0;
    std::vector<RenderVertex> scratchVertices_;
    std::vector<int> scratchIndices_;
    std::vector<SDL_Vertex> nativeVertices_;
};

} // namespace engine
