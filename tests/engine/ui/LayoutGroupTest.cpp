/*
 * Checks where layout groups put their children and how a content fitter sizes a panel. The tests
 * build a panel on a canvas, add children, run the layout and compare rectangles. Settings and
 * children come first and positions are read after UpdateLayout or an engine frame, since that is
 * when the layout is worked out.
 */
#include "UiTestSupport.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

using namespace engine;
using namespace uitest;

namespace {

class LayoutGroupTest : public UiTest {
protected:
    // With both anchors and the pivot at the bottom left, the size delta is the size of the panel
    // and its corner lies on that of the canvas, so the expected rectangles need no offset.
    RectTransform* Panel(float w, float h) {
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* rt = RectTransform::CreateObject("Panel", canvas->GetGameObject());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({w, h});
        return rt;
    }
    static RectTransform* Child(RectTransform* parent, const char* name, float prefW, float prefH) {
        RectTransform* rt = RectTransform::CreateObject(name, parent->GetGameObject());
        auto* e = rt->GetGameObject()->AddComponent<LayoutElement>();
        e->preferredWidth = prefW;
        e->preferredHeight = prefH;
        return rt;
    }
    // Bottom-left and size in the canvas (= screen pixels, y up).
    static Rect WorldRect(RectTransform* rt) {
        // Corner 0 is the bottom left and corner 2 the one opposite, so their difference is the
        // size.
        const auto c = rt->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

} // namespace

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    RectTransform* panel = Panel(300, 400);
    auto* group = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. A is 300 - 10 - 10 = 280 wide and starts at 400 - 20
    // - 50 = 330; B lies 5 + 30 lower, at 295.
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    group->childForceExpandHeight = false;
    RectTransform* a = Child(panel, "A", 100, 50);
    RectTransform* b = Child(panel, "B", 100, 30);
    RectTransform* hidden = Child(panel, "Hidden", 100, 30);
    hidden->GetGameObject()->SetActive(false);
    UISystem::UpdateLayout();
    EXPECT_EQ(WorldRect(a), (Rect{10, 330, 280, 50})) << "full width (force expand), 20 below the top";
    EXPECT_EQ(WorldRect(b), (Rect{10, 295, 280, 30}));
    // Axis 1 is the vertical one. The inactive child adds neither its height nor a spacing.
    EXPECT_FLOAT_EQ(group->PreferredSize(1), 20 + 50 + 5 + 30);

    // A change to the tree lays out again in the next layout phase.
    hidden->GetGameObject()->SetActive(true);
    Engine::Step(0.016f);
    EXPECT_EQ(WorldRect(hidden), (Rect{10, 260, 280, 30}));
}

TEST_F(LayoutGroupTest, HorizontalGroupSharesFreeSpaceByFlexibleWidth) {
    RectTransform* panel = Panel(300, 100);
    auto* group = panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleLeft;
    RectTransform* a = Child(panel, "A", 50, 40);
    RectTransform* b = Child(panel, "B", 50, 40);
    b->GetComponent<LayoutElement>()->flexibleWidth = 1;
    // A keeps its 50, and B takes its 50 plus the 200 left over, as it alone has a flexible width.
    // Middle alignment puts children 40 high at (100 - 40) / 2 = 30.
    UISystem::UpdateLayout();
    EXPECT_EQ(WorldRect(a), (Rect{0, 30, 50, 40}));
    EXPECT_EQ(WorldRect(b), (Rect{50, 30, 250, 40}));
}

TEST_F(LayoutGroupTest, GridFillsRowsAndFitterSizesToContent) {
    // Three cells and two gaps take 320 of the 330 and a fourth cell would not fit, so five cells
    // make two rows. The height of 10 is replaced by the fitter with 110, and rows are counted
    // from the top, which puts the first at 110 - 50 = 60 and the second at 0.
    RectTransform* panel = Panel(330, 10);
    auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    auto* fitter = panel->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(RectTransform::CreateObject("Cell", panel->GetGameObject()));
    }
    UISystem::UpdateLayout();
    EXPECT_FLOAT_EQ(panel->Size().y, 110) << "two rows of 50 and a gap";
    EXPECT_EQ(WorldRect(cells[0]), (Rect{0, 60, 100, 50}));
    EXPECT_EQ(WorldRect(cells[2]), (Rect{220, 60, 100, 50}));
    EXPECT_EQ(WorldRect(cells[3]), (Rect{0, 0, 100, 50}));
}
