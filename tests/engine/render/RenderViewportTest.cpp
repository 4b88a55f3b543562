// A frame drawn in a viewport (a letterboxed window): drawing, clips, layers
// and reads are relative to it, and what lies outside is painted black.
#include "engine/render/HeadlessRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Colours as ReadPixel packs them: red in the highest byte, then green, blue and alpha.
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0x000000FF;

class RenderViewportTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = HeadlessRenderer::Create(200, 100);
        ASSERT_NE(renderer, nullptr);
        // Leaves bars at x 0 to 49 and 150 to 199 of the 200-wide output. The viewport is set
        // before Clear, so the white fills only the middle.
        renderer->SetViewport({50, 0, 100, 100});
        renderer->Clear(RenderColor::White());
    }
    // A pixel of the whole output, bars included.
    std::uint32_t OutputPixel(int x, int y) {
        // An empty rectangle selects the whole output. The old viewport is put back afterwards, so
        // a test can go on drawing in its own coordinates.
        const PixelRect area = renderer->Viewport();
        renderer->SetViewport({});
        const std::uint32_t p = renderer->ReadPixel(x, y);
        renderer->SetViewport(area);
        return p;
    }
    std::unique_ptr<HeadlessRenderer> renderer;
};

TEST_F(RenderViewportTest, DrawsInsideTheViewportWithBarsAround) {
    EXPECT_EQ(renderer->Width(), 100);
    EXPECT_EQ(renderer->Height(), 100);
    renderer->DrawRect({0, 0, 10, 10}, {1, 0, 0, 1});
    EXPECT_EQ(renderer->ReadPixel(0, 0), kRed);
    EXPECT_EQ(renderer->ReadPixel(99, 99), kWhite);
    EXPECT_EQ(OutputPixel(50, 0), kRed);
    EXPECT_EQ(OutputPixel(49, 0), kBlack);
    EXPECT_EQ(OutputPixel(150, 50), kBlack);
}

TEST_F(RenderViewportTest, NothingSpillsIntoTheBars) {
    // Covers x -40 to 159 in the viewport, which is 10 to 209 in the output, so it crosses both
    // edges and must be cut to 50 to 149.
    renderer->DrawRect({-40, 20, 200, 10}, {0, 1, 0, 1});
    EXPECT_EQ(OutputPixel(20, 25), kBlack);
    EXPECT_EQ(OutputPixel(50, 25), kGreen);
    EXPECT_EQ(OutputPixel(149, 25), kGreen);
    EXPECT_EQ(OutputPixel(170, 25), kBlack);
    // The clip runs from 90 to 109 but the viewport ends at 99, which leaves output columns 140 to
    // 149. Output x 120 is viewport x 70, outside the clip, and stays white.
    renderer->PushClip({90, 40, 20, 20});
    renderer->DrawRect({0, 40, 200, 20}, {1, 0, 0, 1});
    renderer->PopClip();
    EXPECT_EQ(OutputPixel(145, 45), kRed);
    EXPECT_EQ(OutputPixel(150, 45), kBlack);
    EXPECT_EQ(OutputPixel(120, 45), kWhite);
}

TEST_F(RenderViewportTest, ReadsAndLayersAreTheViewportsSize) {
    renderer->DrawRect({0, 0, 1, 1}, {1, 0, 0, 1});
    std::vector<std::uint8_t> frame;
    ASSERT_TRUE(renderer->ReadPixels(frame));
    ASSERT_EQ(frame.size(), 100u * 100u * 4u);
    EXPECT_EQ(frame[0], 255);
    EXPECT_EQ(frame[1], 0);
    ASSERT_TRUE(renderer->BeginLayer());
    renderer->DrawRect({99, 99, 1, 1}, {0, 1, 0, 1});
    std::vector<std::uint8_t> layer;
    ASSERT_TRUE(renderer->EndLayer(layer));
    ASSERT_EQ(layer.size(), 100u * 100u * 4u);
    // First byte of the bottom right pixel; adding 1 gives its green and 3 its alpha.
    const std::size_t last = (99u * 100u + 99u) * 4u;
    EXPECT_EQ(layer[last + 1], 255);
    EXPECT_EQ(layer[last + 3], 255);
}

} // namespace
