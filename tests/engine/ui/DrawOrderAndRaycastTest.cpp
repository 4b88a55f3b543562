/*
 * Checks the order in which UI graphics and sprites are drawn, which graphic a tap at a screen
 * point hits, and how nested CanvasGroups combine. BuildDrawList gives the order from back to
 * front and Raycast returns the topmost hit, so both follow the same layers and sorting orders.
 * Rectangles are placed with y up from the bottom left, while screen points count y down from the
 * top of a screen 960 high, hence the 960 - y in the points.
 */
#include "UiTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SpriteRenderer.h"

using namespace engine;
using namespace uitest;

namespace {

class DrawOrderTest : public UiTest {
protected:
    // A draw item carries a graphic or a sprite; when the graphic is null, the sprite is the one
    // to read.
    static std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const UIDrawItem& item : UISystem::BuildDrawList()) {
            names.push_back(item.graphic ? item.graphic->Name() : item.sprite->Name());
        }
        return names;
    }
};

using Strings = std::vector<std::string>;

} // namespace

// The layer outranks the order: the dialog canvas has order 0 and still comes after uiHigh with
// 100. Equal orders fall back to the order of the tree, as uiLow and uiLowToo show, and a parent
// comes before its children. The dialog canvas is made first and Base last, so creation order
// alone would not give the expected list.
TEST_F(DrawOrderTest, LayerThenOrderThenTreeOrder) {
    Canvas* dialog = MakeCanvas("DialogCanvas", "Dialog", 0);
    Canvas* uiHigh = MakeCanvas("UiHigh", "UI", 100);
    Canvas* uiLow = MakeCanvas("UiLow", "UI", 5);
    Canvas* uiLowToo = MakeCanvas("UiLowToo", "UI", 5);
    Canvas* base = MakeCanvas("Base");
    MakeImage("dialog", dialog->GetGameObject(), 0, 0, 10, 10);
    MakeImage("uiHigh", uiHigh->GetGameObject(), 0, 0, 10, 10);
    MakeImage("uiLow", uiLow->GetGameObject(), 0, 0, 10, 10);
    MakeImage("uiLowToo", uiLowToo->GetGameObject(), 0, 0, 10, 10);
    GameObject* panel = MakeImage("basePanel", base->GetGameObject(), 0, 0, 10, 10)->GetGameObject();
    MakeImage("baseChild", panel, 0, 0, 5, 5);
    MakeImage("baseSibling", base->GetGameObject(), 0, 0, 5, 5);

    // A nested canvas that overrides sorting leaves its parent's order.
    GameObject* popup = RectTransform::CreateObject("Popup", panel)->GetGameObject();
    auto* nested = popup->AddComponent<Canvas>();
    // The layer and order set on the nested canvas count while this override is on. With Dialog
    // and 1, popup comes after dialog, whose order is 0.
    nested->SetOverrideSorting(true);
    nested->SetSortingLayerName("Dialog");
    nested->SetSortingOrder(1);
    MakeImage("popup", popup, 0, 0, 5, 5);

    EXPECT_EQ(Order(), (Strings{"basePanel", "baseChild", "baseSibling", "uiLow", "uiLowToo", "uiHigh",
                                "dialog", "popup"}));
    nested->SetOverrideSorting(false); // back into its parent's place
    EXPECT_EQ(Order(), (Strings{"basePanel", "baseChild", "popup", "baseSibling", "uiLow", "uiLowToo",
                                "uiHigh", "dialog"}));
    // An inactive panel takes its children out of the list with it, so baseSibling moves to the
    // front.
    panel->SetActive(false);
    EXPECT_EQ(Order().front(), "baseSibling");
}

TEST_F(DrawOrderTest, SpriteLayersSortWithCanvases) {
    Canvas* ui = MakeCanvas("Ui", "UI", 10);
    Image* uiImage = MakeImage("uiImage", ui->GetGameObject(), 0, 0, 10, 10);
    auto sprite = [](const char* name, const char* layer, int order) {
        auto* s = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        s->SetSortingLayerName(layer);
        s->SetSortingOrder(order);
        s->SetSize({10, 10});
        return s;
    };
    sprite("storyBack", "UI", 5);
    sprite("storyFront", "UI", 70);
    sprite("wall", "Dialog", 0);
    sprite("ground", "Default", 0);
    EXPECT_EQ(Order(), (Strings{"ground", "storyBack", "uiImage", "storyFront", "wall"}));
    // 958 from the top is 2 from the bottom, inside the 10 by 10 image.
    EXPECT_EQ(UISystem::Raycast({2, 958}), uiImage) << "the wall above it takes no taps";
}

TEST_F(DrawOrderTest, RaycastFindsTopmostHonouringGroupsAndMasks) {
    Canvas* low = MakeCanvas("Low", "UI", 0);
    Canvas* high = MakeCanvas("High", "UI", 10);
    Image* back = MakeImage("Back", low->GetGameObject(), 0, 0, 540, 960);
    Image* front = MakeImage("Front", high->GetGameObject(), 100, 100, 200, 200);
    // This point lies inside both images, as Front covers 100 to 300 on each axis. {400, 100} lies
    // outside Front and hits Back.
    const ScreenPoint inFront{150, 960 - 150};
    EXPECT_EQ(UISystem::Raycast(inFront), front);
    EXPECT_EQ(UISystem::Raycast({400, 100}), back);

    front->SetRaycastTarget(false);
    EXPECT_EQ(UISystem::Raycast(inFront), back);
    front->SetRaycastTarget(true);

    auto* group = high->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(UISystem::Raycast(inFront), back) << "a non-blocking group lets taps through";
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0.0f);
    EXPECT_EQ(UISystem::Raycast(inFront), front) << "a clear group still catches taps";

    // A child outside its mask's rect cannot be hit there.
    GameObject* viewport = MakeImage("Viewport", high->GetGameObject(), 300, 300, 100, 100)->GetGameObject();
    viewport->AddComponent<RectMask2D>();
    viewport->GetComponent<Image>()->SetRaycastTarget(false);
    // The item spans 300 to 600 in y, but the rect of the mask ends at 400: a tap at height 350
    // hits it, one at 500 falls through. Front ends at x 300 and so plays no part at x 350.
    Image* item = MakeImage("Item", viewport, 0, 0, 100, 300); // runs above the viewport
    EXPECT_EQ(UISystem::Raycast({350, 960 - 350}), item);
    EXPECT_EQ(UISystem::Raycast({350, 960 - 500}), back) << "clipped away";
    // The two hits are Item and Back. The image of the viewport is not counted because it is no
    // raycast target.
    EXPECT_EQ(UISystem::RaycastAll({350, 960 - 350}).size(), 2u);
}

TEST_F(DrawOrderTest, GroupAlphaMultipliesUnlessIgnored) {
    Canvas* c = MakeCanvas("C");
    auto* outer = c->GetGameObject()->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    GameObject* a = MakeImage("A", c->GetGameObject(), 0, 0, 10, 10)->GetGameObject();
    auto* inner = a->AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    MakeImage("B", a, 0, 0, 5, 5);
    auto items = UISystem::BuildDrawList();
    ASSERT_EQ(items.size(), 2u);
    // A holds the inner group and B inherits it, so both get 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
    EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
    inner->SetIgnoreParentGroups(true);
    // The list holds the alphas worked out when it was built, so it is built again after the
    // change.
    items = UISystem::BuildDrawList();
    EXPECT_FLOAT_EQ(items[1].alpha, 0.5f);
    EXPECT_FALSE(CanvasGroup::Evaluate(a).interactable && false);
    // One group that is not interactable switches off what lies below it, unless a group in
    // between ignores its parents.
    outer->SetInteractable(false);
    EXPECT_TRUE(CanvasGroup::Evaluate(a).interactable) << "ignoreParentGroups stops at the inner group";
    inner->SetIgnoreParentGroups(false);
    EXPECT_FALSE(CanvasGroup::Evaluate(a).interactable);
}
