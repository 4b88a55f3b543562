#include "app/PortraitArea.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int width;
    int height;
    engine::PixelRect area;
};

class PortraitAreaTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PortraitAreaTest, KeepsAPhoneShapeCentredInTheWindow) {
    const FitCase& c = GetParam();
    EXPECT_EQ(app::PortraitArea::Fit(c.width, c.height), c.area) << c.width << "x" << c.height;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PortraitAreaTest,
    ::testing::Values(FitCase{540, 960, {0, 0, 540, 960}},     // the window as it opens
                      FitCase{1080, 2400, {0, 0, 1080, 2400}}, // a tall phone: all of it
                      FitCase{900, 800, {225, 0, 450, 800}},   // too wide: bars at the sides
                      FitCase{1920, 1080, {656, 0, 608, 1080}},
                      FitCase{400, 2000, {0, 533, 400, 933}}, // too tall: above and below
                      FitCase{1, 1, {0, 0, 1, 1}}, FitCase{0, 0, {0, 0, 0, 0}}));

} // namespace
