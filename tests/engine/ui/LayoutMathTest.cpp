/*
 * Checks where rects end up in the world, given their anchors, pivot, offsets, canvas scale, local
 * scale and rotation. The tests build a small tree under a canvas on a 540 x 960 screen, set the
 * layout inputs and read back sizes or world corners straight away, with no frame stepped in
 * between. A setter therefore has to take effect by the next getter, for children as well as for
 * the rect itself. World y grows upwards.
 */
#include "UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

class LayoutMathTest : public UiTest {};

// Compares both axes within 0.001 and prints the label on failure, which is what identifies the
// row in a table-driven test.
void ExpectNear(Vector2 a, Vector2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

} // namespace

TEST_F(LayoutMathTest, AnchorsPivotsAndOffsetsPlaceTheRect) {
    Canvas* canvas = MakeCanvas("Canvas");
    // The parent covers (100, 100) to (500, 300). An anchor is a fraction of that box, so (0.5,
    // 0.5) lies at world (300, 200), and sizeDelta adds to the distance between the two anchors.
    RectTransform* parent = RectTransform::CreateObject("Parent", canvas->GetGameObject());
    parent->SetAnchors({0, 0}, {0, 0});
    parent->SetPivot({0, 0});
    parent->SetSizeDelta({400, 200});
    parent->SetAnchoredPosition({100, 100});

    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector2 worldMin, worldMax; // expected bottom-left and top-right in the world
    };
    // Two rows traced. Top-left: the anchor is at (100, 300), the offset moves the pivot to (110,
    // 290), and the 50 x 20 box hangs below and right of it, down to (110, 270). Stretch all: the
    // anchors span 400 x 200, the delta of -20 leaves 380 x 180, and the centred pivot splits the
    // inset into 10 a side.
    const Case cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {250, 175},
         {350, 225}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {50, 20},
         {110, 270},
         {160, 290}},
        {"stretch all with inset 10",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {110, 110},
         {490, 290}},
        {"stretch horizontally at bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 5},
         {0, 30},
         {100, 105},
         {500, 135}},
        {"right edge, pivot right",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-4, 0},
         {40, 40},
         {456, 180},
         {496, 220}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = RectTransform::CreateObject(c.what, parent->GetGameObject());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        // Corner 0 is the bottom-left and corner 2 the top-right, so these two fix an unrotated
        // box completely.
        const auto corners = rt->GetWorldCorners();
        ExpectNear(corners[0], c.worldMin, c.what);
        ExpectNear(corners[2], c.worldMax, c.what);
    }
}

TEST_F(LayoutMathTest, OffsetsAreTheEdgesRelativeToTheAnchors) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = RectTransform::CreateObject("Panel", canvas->GetGameObject());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({20, 30});
    rt->SetOffsetMax({-40, -50});
    ExpectNear(rt->OffsetMin(), {20, 30}, "offsetMin");
    ExpectNear(rt->OffsetMax(), {-40, -50}, "offsetMax");
    // With the anchors at the screen's corners, the insets come off the screen size: 20 + 40 from
    // the width and 30 + 50 from the height.
    ExpectNear(rt->Size(), {540 - 60, 960 - 80}, "size");
    ExpectNear(rt->GetWorldCorners()[0], {20, 30}, "bottom-left");

    // A parent resize moves stretched children with it.
    RectTransform* child = RectTransform::CreateObject("Child", rt->GetGameObject());
    child->SetAnchorPreset(AnchorPreset::StretchAll, true, true);
    // Only the left and bottom insets remain, so the panel grows to 540 - 20 by 960 - 30. The
    // child has no inset of its own and takes the same size.
    rt->SetOffsetMax({0, 0});
    ExpectNear(child->Size(), {520, 930}, "child follows");
    // The anchors stay stretched over 520 units, so a width of 100 needs a size delta of -420. The
    // height must not change.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    ExpectNear(child->Size(), {100, 930}, "size with anchors");
}

TEST_F(LayoutMathTest, ScalerFitsTheReferenceResolution) {
    struct Case {
        Vector2 reference;
        float match;
        int w, h;
        float scale;
    };
    // Match 0 uses the width ratio and match 1 the height ratio. The first two scales are close,
    // about 0.4796 and 0.48, so the tolerance has to stay at 1e-4 to tell them apart. In the last
    // row the ratios are 0.5 and 2: their logarithms average to 0, giving 1, where a plain average
    // would give 1.25.
    const Case cases[] = {
        {{1126, 2000}, 0.0f, 540, 960, 540.0f / 1126.0f},
        {{1126, 2000}, 1.0f, 540, 960, 960.0f / 2000.0f},
        {{1000, 1000}, 0.5f, 500, 2000, 1.0f}, // half and double cancel out in log space
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.SetReferenceResolution(c.reference);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ComputeScale(static_cast<float>(c.w), static_cast<float>(c.h)), c.scale, 1e-4f);
    }

    GameObject* o = GameObject::Create("Scaled");
    o->AddComponent<RectTransform>();
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1126, 2000});
    auto* canvas = o->AddComponent<Canvas>();
    RectTransform* full = RectTransform::CreateObject("Full", o);
    full->SetAnchorPreset(AnchorPreset::StretchAll, true, true);
    EXPECT_NEAR(canvas->ScaleFactor(), 540.0f / 1126.0f, 1e-4f);
    // Sizes are in canvas units and corners in screen pixels: 1126 units times 540 / 1126 is 540
    // pixels. The height is then about 2001.8 units rather than 2000, because only the width is
    // matched.
    EXPECT_NEAR(full->Size().x, 1126.0f, 1e-2f);
    ExpectNear(full->GetWorldCorners()[2], {540, 960}, "covers the screen");

    UISystem::SetScreenSize(1080, 1920); // a resize re-fits
    EXPECT_NEAR(canvas->ScaleFactor(), 1080.0f / 1126.0f, 1e-4f);
    ExpectNear(full->GetWorldCorners()[2], {1080, 1920}, "after resize");
}

TEST_F(LayoutMathTest, ScaleAndRotationReachTheCorners) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = RectTransform::CreateObject("Box", canvas->GetGameObject());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({100, 100});
    rt->SetSizeDelta({20, 10});
    rt->GetTransform().SetLocalScale({2, 2});
    // The pivot is at the box's centre, so doubling 20 x 10 reaches 20 left and 10 down from (100,
    // 100).
    ExpectNear(rt->GetWorldCorners()[0], {80, 90}, "scaled about the pivot");
    rt->GetTransform().SetLocalScale({1, 1});
    rt->GetTransform().SetLocalRotation(90);
    // A positive angle turns counter-clockwise: the corner at (-10, -5) from the pivot goes to (5,
    // -10), hence (105, 90).
    ExpectNear(rt->GetWorldCorners()[0], {105, 90}, "rotated about the pivot");
    // The turned box spans x 95 to 105 and y 90 to 110. Without the rotation both answers would be
    // reversed, so the pair shows that the hit test uses it.
    EXPECT_TRUE(rt->ContainsWorldPoint({104, 108}));
    EXPECT_FALSE(rt->ContainsWorldPoint({108, 104}));
}

TEST_F(LayoutMathTest, TransformMovesBecomeAnchoredMovesAndReparentingKeepsTheWorldPlace) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* parent = RectTransform::CreateObject("Parent", canvas->GetGameObject());
    parent->SetAnchors({0, 0}, {0, 0});
    parent->SetPivot({0, 0});
    parent->SetSizeDelta({400, 400});
    RectTransform* icon = RectTransform::CreateObject("Icon", parent->GetGameObject());
    icon->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    icon->SetSizeDelta({20, 20});
    // The parent's pivot is its bottom-left corner at the world origin, so local and world
    // positions agree in this test.
    ExpectNear(icon->GetTransform().Position(), {200, 200}, "centred");

    // A tween or transform setter moves the local position directly.
    icon->GetTransform().SetLocalPosition({200, 220});
    ExpectNear(icon->AnchoredPosition(), {0, 20}, "seen as an anchored move");
    parent->SetSizeDelta({600, 400}); // a refresh keeps the move
    ExpectNear(icon->GetTransform().Position(), {300, 220}, "moved with the new centre");

    RectTransform* other = RectTransform::CreateObject("Other", canvas->GetGameObject());
    other->SetAnchors({0, 0}, {0, 0});
    other->SetPivot({0, 0});
    other->SetAnchoredPosition({50, 50});
    other->SetSizeDelta({100, 100});
    // The flag keeps the world position, so the anchored position must be worked out again: the
    // new parent's centre is (100, 100), and (300, 220) is (200, 120) away from it.
    icon->GetGameObject()->SetParent(other->GetGameObject(), true);
    ExpectNear(icon->GetTransform().Position(), {300, 220}, "world place kept");
    ExpectNear(icon->AnchoredPosition(), {200, 120}, "relative to the new parent's centre");
    // Half a unit more height lifts the centre by 0.25, and the icon with it. This shows that the
    // recomputed offset, not a fixed world position, is what the next layout uses.
    other->SetSizeDelta({100, 100.5f});
    ExpectNear(icon->GetTransform().Position(), {300, 220.25f}, "and it stays anchored there");
}
