// Headless (software) frames of 200 textured, tinted quads, and of the same
// quads as nine-slice images.
#include "engine/render/HeadlessRenderer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Red varies from pixel to pixel while the other channels stay fixed. A row is 256 bytes and 256 %
// 251 = 5, so the pattern shifts by 5 from row to row instead of forming columns. The texture
// itself is opaque.
std::shared_ptr<engine::Sprite> MakeSprite() {
    std::vector<std::uint8_t> rgba(64 * 64 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<std::uint8_t>(i % 251);
        rgba[i + 1] = 128;
        rgba[i + 2] = 200;
        rgba[i + 3] = 255;
    }
    auto sprite = engine::Sprite::FromTexture(engine::Texture::FromRgba(64, 64, rgba));
    // Sixteen on each side of a 64 by 64 texture leaves a 32 by 32 centre for the sliced case.
    sprite->border = {16, 16, 16, 16};
    return sprite;
}

void DrawFrame(benchmark::State& state, engine::ImageType type) {
    auto renderer = engine::HeadlessRenderer::Create(540, 960);
    auto sprite = MakeSprite();
    engine::SpriteDraw draw;
    // A plain pointer: the shared sprite above has to stay alive for as long as draws use it.
    draw.sprite = sprite.get();
    draw.type = type;
    for (auto _ : state) {
        renderer->Clear(engine::RenderColor::Black());
        for (int i = 0; i < 200; ++i) {
            // x stays below 460 and y below 880, so an 80 by 60 quad ends inside the 540 by 960
            // surface. Quad 13 gets x = 481 % 460 = 21.
            draw.rect = {static_cast<float>((i * 37) % 460), static_cast<float>((i * 53) % 880), 80, 60};
            // Alpha cycles through 0.25, 0.5, 0.75 and 1, so three quads in four need blending.
            draw.color = {1, 1, 1, (i % 4 + 1) / 4.0f};
            renderer->DrawSprite(draw);
        }
        renderer->Present();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}

void BM_Headless200TexturedQuads(benchmark::State& state) {
    DrawFrame(state, engine::ImageType::Simple);
}
BENCHMARK(BM_Headless200TexturedQuads)->Unit(benchmark::kMillisecond);

void BM_Headless200SlicedImages(benchmark::State& state) {
    DrawFrame(state, engine::ImageType::Sliced);
}
BENCHMARK(BM_Headless200SlicedImages)->Unit(benchmark::kMillisecond);

} // namespace
