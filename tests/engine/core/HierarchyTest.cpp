/*
 * Checks the object tree: lookup by name, path, tag and component type, sibling order, and what
 * reparenting does to placement and activity. Each test builds a small tree directly and queries
 * it, mostly without stepping a frame, since these operations take effect at once. Inactive
 * objects run through it as a common theme: global lookups skip them unless asked, while a
 * relative Find returns them.
 */
#include "CoreTestSupport.h"

#include <cmath>

using namespace engine;
using namespace coretest;

namespace {

class HierarchyTest : public EngineTest {};

// Two empty types, so that a lookup can succeed or fail by type alone.
struct Marker : Component {};
struct Other : Component {};

// Rotation brings rounding into the coordinates, so they are compared within a small tolerance.
void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

} // namespace

TEST_F(HierarchyTest, FindsByNamePathAndTagHonouringInactive) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* wrapper = GameObject::Create("Wrapper", canvas);
    GameObject* text = GameObject::Create("Text", wrapper);
    GameObject* hidden = GameObject::Create("Hidden", canvas);
    hidden->SetTag("DialogCanvas");
    hidden->SetActive(false);

    struct Case {
        const char* query;
        bool includeInactive;
        GameObject* expected;
    };
    // A query with a slash is followed as a path from a root, with or without a leading slash; a
    // plain name matches at any depth.
    const Case cases[] = {
        {"Text", false, text},
        {"Canvas/Wrapper/Text", false, text},
        {"/Canvas/Wrapper", false, wrapper},
        {"Wrapper/Text", false, nullptr}, // a global path starts at a root
        {"Hidden", false, nullptr},
        {"Hidden", true, hidden},
        {"Canvas/Hidden", true, hidden},
        {"Nope", true, nullptr},
    };
    for (const auto& c : cases) {
        // Printing the query tells which row of the table failed.
        EXPECT_EQ(GameObject::FindByName(c.query, c.includeInactive), c.expected) << c.query;
    }
    EXPECT_EQ(canvas->Find("Wrapper/Text"), text);
    EXPECT_EQ(canvas->Find("Hidden"), hidden) << "relative lookup includes inactive";
    EXPECT_EQ(canvas->FindDeep("Text"), text);
    EXPECT_EQ(text->Path(), "Canvas/Wrapper/Text");

    EXPECT_EQ(GameObject::FindWithTag("DialogCanvas"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("DialogCanvas", true), hidden);
    // Canvas, Wrapper and Text count. Hidden does not, as it has its own tag and is inactive too.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 3u);
}

TEST_F(HierarchyTest, ComponentLookupInChildrenAndParents) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root);
    GameObject* b = GameObject::Create("B", root);
    auto* ma = a->AddComponent<Marker>();
    auto* mb = b->AddComponent<Marker>();
    auto* other = root->AddComponent<Other>();
    // From here on ma is reached only by lookups that include inactive objects.
    a->SetActive(false);

    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), mb);
    // Children are searched in sibling order, so A's marker comes before B's once inactive objects
    // count.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), ma);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(mb->GetComponentInParent<Other>(), other);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), mb);
    EXPECT_EQ(GameObject::FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST_F(HierarchyTest, SiblingOrderMoves) {
    GameObject* p = GameObject::Create("P");
    GameObject* a = GameObject::Create("A", p);
    GameObject* b = GameObject::Create("B", p);
    GameObject* c = GameObject::Create("C", p);
    auto names = [&] {
        std::string s;
        for (GameObject* child : p->Children()) {
            s += child->Name();
        }
        return s;
    };
    EXPECT_EQ(names(), "ABC");
    c->SetAsFirstSibling();
    EXPECT_EQ(names(), "CAB");
    c->SetAsLastSibling();
    EXPECT_EQ(names(), "ABC");
    // The index is the place after the move: without A the row is B, C, and putting A at 1 gives
    // B, A, C.
    a->SetSiblingIndex(1);
    EXPECT_EQ(names(), "BAC");
    EXPECT_EQ(a->SiblingIndex(), 1);
    EXPECT_EQ(b->SiblingIndex(), 0);
}

TEST_F(HierarchyTest, SetParentKeepsWorldPlacementOrLocalValues) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform().SetLocalPosition({100, 50});
    parent->GetTransform().SetLocalScale({2, 2});
    parent->GetTransform().SetLocalRotation(90);

    GameObject* kept = GameObject::Create("Kept");
    kept->GetTransform().SetLocalPosition({110, 50});
    // True keeps the world values and recomputes the local ones. The world offset from the parent
    // is (10, 0); undoing the 90 degree turn gives (0, -10), and undoing the scale of 2 gives (0,
    // -5).
    kept->SetParent(parent, true);
    ExpectNear(kept->GetTransform().Position(), {110, 50});
    ExpectNear(kept->GetTransform().LossyScale(), {1, 1});
    EXPECT_NEAR(kept->GetTransform().Rotation(), 0.0f, 1e-4f);
    ExpectNear(kept->GetTransform().LocalPosition(), {0, -5});

    GameObject* local = GameObject::Create("Local");
    local->GetTransform().SetLocalPosition({10, 0});
    // False keeps the local values, so the object moves in the world: (10, 0) scaled by 2 is (20,
    // 0), turned by 90 degrees is (0, 20), and added to (100, 50) is (100, 70).
    local->SetParent(parent, false);
    ExpectNear(local->GetTransform().LocalPosition(), {10, 0});
    ExpectNear(local->GetTransform().Position(), {100, 70});

    // A null parent makes it a root again, and true leaves it at the world position it had under
    // the parent.
    local->SetParent(nullptr, true);
    EXPECT_EQ(local->Parent(), nullptr);
    ExpectNear(local->GetTransform().Position(), {100, 70});
}

TEST_F(HierarchyTest, ReparentingUnderInactiveParentDisables) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* o = GameObject::Create("O");
    o->AddComponent<Recorder>();
    // Drops the Awake and OnEnable entries, so that only the effect of the move is compared.
    Events().clear();
    // The object's own active flag is untouched; it goes inactive through its new parent, and its
    // component hears OnDisable at once.
    o->SetParent(off);
    EXPECT_FALSE(o->ActiveInHierarchy());
    EXPECT_EQ(Events(), (std::vector<std::string>{"O:OnDisable"}));
    o->SetParent(o); // refused
    EXPECT_EQ(o->Parent(), off);
    // O already sits under Off, so accepting this would close a loop without a root.
    off->SetParent(o); // a cycle is refused too
    EXPECT_EQ(off->Parent(), nullptr);
}
