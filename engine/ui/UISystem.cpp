/*
 * Turns the scene's canvases, sprites, groups and masks into one back-to-front list of draw items,
 * paints that list, and answers which graphics lie under a screen point. Drawing and raycasting
 * both build the list afresh, so they agree on order, clips and masks; raycasts walk it from the
 * end. A layout step, hooked into the frame by Install, fits root canvases to the screen, runs the
 * layout controllers, then runs the queued rebuilds. File-wide state holds the screen size, the
 * queue and the counter values at the last fit and layout, which let an unchanged frame skip that
 * work.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneChanges.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentList.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <tuple>

namespace engine {
namespace {

// A queued rebuild. The object is held by handle because it may be destroyed between the marking
// and the layout step, which tests the handle before calling.
struct DirtyLayout {
    Handle<GameObject> object;
    std::function<void()> rebuild;
};

struct UiState {
    int width = 540;
    int height = 960;
    bool installed = false;
    std::vector<DirtyLayout> dirty;
    unsigned long long contentVersion = 0;
    // Both signatures start at the largest value, which the counters do not start at, so the first
    // UpdateLayout fits and lays out.
    std::array<unsigned long long, 3> laidOutAt{~0ull, ~0ull, ~0ull};
    std::array<unsigned long long, 5> fittedAt{~0ull, ~0ull, ~0ull, ~0ull, ~0ull};
};

UiState& State() {
    static UiState state;
    return state;
}

// What the root canvases' fit depends on: the screen, the trees, the rectangles.
std::array<unsigned long long, 5> FitSignature() {
    const UiState& s = State();
    // The last slot adds two counters that only grow, so a step in either changes the signature.
    return {static_cast<unsigned long long>(s.width), static_cast<unsigned long long>(s.height),
            Transform::Version(), RectTransform::Version(),
            ComponentList<Canvas>::Version() + SceneChanges::Count()};
}

// Preferred sizes also follow enabled flags and image sprites: any counted
// change lays out again.
std::array<unsigned long long, 3> LayoutSignature() {
    return {Transform::Version(), RectTransform::Version(), State().contentVersion + SceneChanges::Count()};
}

// Where an object stands in the depth-first order of all trees: its
// root's index, then its sibling index at each level down (an ancestor
// sorts before its descendants).
std::vector<int> TreePosition(const GameObject& object) {
    // An object at sibling index 2 under a root at index 1 pushes 2, then 1, and is reversed to
    // {1, 2}. Vectors compare element by element with a prefix first, so the root {1} sorts before
    // it and {1, 3} after it.
    std::vector<int> position;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        position.push_back(o->SiblingIndex());
    }
    std::reverse(position.begin(), position.end());
    return position;
}

// Index of a component among its object's components.
std::size_t ComponentIndex(const Component& component) {
    const std::vector<Component*> all = component.GetGameObject()->Components();
    return static_cast<std::size_t>(std::find(all.begin(), all.end(), &component) - all.begin());
}

// A live, enabled component on an active object.
bool Takes(const Component* c) {
    // The object is tested first because the last condition calls through it.
    return c->GetGameObject() && !c->IsDestroying() && c->Enabled() &&
           c->GetGameObject()->ActiveInHierarchy();
}

// One controller to run, with its sort key worked out before any controller runs. The handle
// matters because an earlier step may destroy a later controller.
struct LayoutStep {
    std::vector<int> position;
    int kind; // fitters before groups on the same object
    std::size_t index;
    Handle<Component> controller;
    bool fitter;
};

// Fitters, then groups, parents before children (tree order).
void RunLayoutControllers() {
    std::vector<LayoutStep> steps;
    for (ContentSizeFitter* f : ComponentList<ContentSizeFitter>::All()) {
        if (Takes(f)) {
            steps.push_back(
                {TreePosition(*f->GetGameObject()), 0, ComponentIndex(*f), Handle<Component>(f), true});
        }
    }
    for (LayoutGroup* g : ComponentList<LayoutGroup>::All()) {
        if (Takes(g)) {
            steps.push_back(
                {TreePosition(*g->GetGameObject()), 1, ComponentIndex(*g), Handle<Component>(g), false});
        }
    }
    // Position decides first: a group on {0} runs before a fitter on its child {0, 2}, although
    // fitters have the lower kind. Kind and component index matter just within one object.
    std::sort(steps.begin(), steps.end(), [](const LayoutStep& a, const LayoutStep& b) {
        return std::tie(a.position, a.kind, a.index) < std::tie(b.position, b.kind, b.index);
    });
    for (LayoutStep& step : steps) {
        Component* c = step.controller.Get();
        // Checked again here, since a controller that already ran may have disabled or deactivated
        // this one after it was gathered.
        if (!c || !Takes(c)) {
            continue;
        }
        // The flag must match the list the step came from, as the casts below are unchecked.
        if (step.fitter) {
            static_cast<ContentSizeFitter*>(c)->SetLayout();
        } else {
            static_cast<LayoutGroup*>(c)->SetLayout();
        }
    }
}

// The root canvases (active ones only unless includeInactive).
std::vector<Canvas*> RootCanvases(bool includeInactive) {
    std::vector<Canvas*> roots;
    for (Canvas* c : ComponentList<Canvas>::All()) {
        GameObject* o = c->GetGameObject();
        // The canvas's own enabled flag is not tested here, unlike in Takes.
        if (o && !c->IsDestroying() && (includeInactive || o->ActiveInHierarchy()) && c->IsRootCanvas()) {
            roots.push_back(c);
        }
    }
    return roots;
}

// One unit of the global sort: either canvas or sprite is set, the other is null. The tree field
// is 0 until SortedEntries fills in the rank from its first sort.
struct Entry {
    Canvas* canvas;
    const SpriteRenderer* sprite;
    int layer;
    int order;
    int tree;
};

// State handed down the tree. Collect takes it by value, so what one child adds cannot reach its
// siblings. The clip has meaning only while clipped is true.
struct Inherited {
    float alpha = 1.0f;
    bool raycastable = true;
    bool clipped = false;
    PixelRect clip;
    std::vector<UIShapeMask> shapes;
};

// Folds an object's enabled groups into the state, in component order. With 0.5 from above, a
// group of 0.8 gives 0.4; if it ignores parent groups it gives 0.8 and also replaces the inherited
// raycast flag.
void ApplyGroups(const GameObject& o, Inherited& s) {
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) {
            continue;
        }
        if (g->IgnoreParentGroups()) {
            s.alpha = g->Alpha();
            s.raycastable = g->BlocksRaycasts();
        } else {
            s.alpha *= g->Alpha();
            s.raycastable = s.raycastable && g->BlocksRaycasts();
        }
    }
}

void ApplyMask(const GameObject& o, Inherited& s) {
    const RectMask2D* mask = o.GetComponent<RectMask2D>();
    const RectTransform* rt = RectTransform::Of(&o);
    if (!mask || !mask->Enabled() || !rt) {
        return;
    }
    // Must come before the clip is narrowed below: the shape records the clip its own image is
    // drawn under, which comes from the masks above and not from this one.
    if (const Mask* shaped = o.GetComponent<Mask>(); shaped && shaped->Enabled()) {
        if (Image* image = shaped->ShapeImage()) {
            s.shapes.push_back({shaped, image, s.clipped, s.clip});
        }
    }
    const PixelRect bounds = UISystem::ScreenBounds(*rt);
    // The first mask sets the clip as it is; deeper ones can only shrink it.
    s.clip = s.clipped ? PixelRect::Intersect(s.clip, bounds) : bounds;
    s.clipped = true;
}

// What the ancestors of an entry's root impose on it.
Inherited StateAbove(const GameObject& root) {
    std::vector<const GameObject*> chain;
    for (const GameObject* p = root.Parent(); p; p = p->Parent()) {
        chain.push_back(p);
    }
    Inherited s;
    // The chain was gathered from the inside out, so it is walked backwards. Groups that ignore
    // their parents must come after those parents, and shapes must be stored outermost first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        ApplyGroups(**it, s);
        ApplyMask(**it, s);
    }
    return s;
}

// Walks a subtree depth first, each object's graphics before its children, so children paint over
// their parent. An inactive or dying object ends the walk for its whole subtree.
void Collect(GameObject& o, Inherited s, bool entryRoot, std::vector<UIDrawItem>& out) {
    if (!o.ActiveInHierarchy() || o.IsDestroying()) {
        return;
    }
    // The entry's own canvas is exempt, otherwise a canvas that overrides sorting would stop at
    // itself and add nothing.
    if (!entryRoot) {
        if (const Canvas* c = o.GetComponent<Canvas>(); c && c->Enabled() && c->OverrideSorting()) {
            return; // drawn as its own entry
        }
    }
    // An object's groups affect its own graphics, so they are applied before the loop. Its mask is
    // applied after the loop and so limits its children but not itself.
    ApplyGroups(o, s);
    const Mask* mask = o.GetComponent<Mask>();
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (!g->Enabled()) {
            continue;
        }
        if (mask && mask->Enabled() && !mask->ShowMaskGraphic()) {
            // The mask's graphic still catches input, but does not show.
            out.push_back({g, nullptr, 0.0f, s.clipped, s.clip, s.raycastable, s.shapes});
            continue;
        }
        out.push_back({g, nullptr, s.alpha, s.clipped, s.clip, s.raycastable, s.shapes});
    }
    ApplyMask(o, s);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        Collect(*o.GetChild(i), s, false, out);
    }
}

// Sorts twice: first by place in the tree, whose result becomes each entry's tree rank, then by
// layer, order and that rank. The costly position vectors are thus needed in the first sort only.
std::vector<Entry> SortedEntries() {
    struct Placed {
        Entry entry;
        std::vector<int> position;
    };
    std::vector<Placed> placed;
    for (Canvas* c : ComponentList<Canvas>::All()) {
        if (Takes(c) && c->IsSortingEntry()) {
            placed.push_back({{c, nullptr, c->EffectiveLayerIndex(), c->EffectiveOrder(), 0},
                              TreePosition(*c->GetGameObject())});
        }
    }
    for (const SpriteRenderer* s : ComponentList<SpriteRenderer>::All()) {
        if (Takes(s)) {
            placed.push_back(
                {{nullptr, s, SortingLayers::IndexOf(s->SortingLayerName()), s->SortingOrder(), 0},
                 TreePosition(*s->GetGameObject())});
        }
    }
    // Tree order first (the components of one object in their own order),
    // so the stable sort below keeps it among equal layers and orders.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.position != b.position) {
            return a.position < b.position;
        }
        if ((a.entry.canvas != nullptr) != (b.entry.canvas != nullptr)) {
            return a.entry.canvas != nullptr; // an object's canvas before its sprites
        }
        const Component* ca = a.entry.canvas ? static_cast<const Component*>(a.entry.canvas) : a.entry.sprite;
        const Component* cb = b.entry.canvas ? static_cast<const Component*>(b.entry.canvas) : b.entry.sprite;
        return ComponentIndex(*ca) < ComponentIndex(*cb);
    });
    std::vector<Entry> entries;
    entries.reserve(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        entries.push_back(placed[i].entry);
        entries.back().tree = static_cast<int>(i);
    }
    // Layer outranks order: layer 0 with order 10 is drawn before layer 1 with order -5.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.tree < b.tree;
    });
    return entries;
}

void DrawItem(Renderer& renderer, const UIDrawItem& item) {
    if (item.alpha <= 0.0f) {
        return;
    }
    // Sprites return before the clip and alpha are used; BuildDrawList leaves both at their
    // defaults for them.
    if (item.sprite) {
        item.sprite->Draw(renderer);
        return;
    }
    if (item.clipped) {
        renderer.PushClip(item.clip);
    }
    item.graphic->Draw(renderer, item.alpha);
    if (item.clipped) {
        renderer.PopClip();
    }
}

// Keeps the layer's pixels where the coverage passes the cut-off and turns
// the layer's premultiplied colours back to straight alpha for blending.
void KeepWhereMaskPasses(std::vector<std::uint8_t>& layer, const std::vector<std::uint8_t>& coverage,
                         int threshold) {
    // Four bytes per pixel, alpha last. The bounds stop at the shorter buffer and leave out an
    // incomplete last pixel.
    for (std::size_t i = 0; i + 3 < layer.size() && i + 3 < coverage.size(); i += 4) {
        const int a = layer[i + 3];
        // With a threshold of 128, coverage 127 clears the pixel and 128 keeps it. The zero test
        // also protects the division below.
        if (coverage[i + 3] < threshold || a == 0) {
            layer[i] = layer[i + 1] = layer[i + 2] = layer[i + 3] = 0;
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding half the alpha rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) /
            // 128 = 128. The cap holds colours that exceed their alpha within a byte.
            layer[i + c] = static_cast<std::uint8_t>(std::min(255, (layer[i + c] * 255 + a / 2) / a));
        }
    }
}

// The pixel buffers and composite texture of one nesting depth, reused
// from frame to frame (each buffer is a whole screen). A deque, so deeper
// masks growing the pool leave the outer depths' references valid.
struct MaskScratch {
    std::vector<std::uint8_t> layer;
    std::vector<std::uint8_t> coverage;
    std::shared_ptr<Texture> composite;
};

// The pool is shared by all draws, so two must not overlap. Masks at the same depth take turns
// with one scratch, each finishing before the next begins.
MaskScratch& ScratchAt(std::size_t depth) {
    static std::deque<MaskScratch> pool;
    if (pool.size() <= depth) {
        pool.resize(depth + 1);
    }
    return pool[depth];
}

// Uploads the scratch layer, making a new texture only when there is none or the size differs.
// Returns null if creation fails, and the next call then tries again. The layer must hold width *
// height * 4 bytes.
std::shared_ptr<Texture> CompositeTexture(MaskScratch& scratch, int width, int height) {
    std::shared_ptr<Texture>& t = scratch.composite;
    if (!t || t->Width() != width || t->Height() != height) {
        t = Texture::FromRgba(width, height, scratch.layer);
        if (t) {
            t->SetSmooth(false);
        }
    } else {
        t->Update(scratch.layer.data());
    }
    return t;
}

void DrawRun(Renderer& renderer, const std::vector<UIDrawItem>& items, std::size_t begin, std::size_t end,
             std::size_t depth);

// Items [begin, end) share the shape mask at depth: they are drawn into a
// layer, cut to the mask's coverage and laid over what is below.
void DrawMasked(Renderer& renderer, const std::vector<UIDrawItem>& items, std::size_t begin, std::size_t end,
                std::size_t depth) {
    const UIShapeMask& shape = items[begin].shapeMasks[depth];
    MaskScratch& scratch = ScratchAt(depth);
    if (!renderer.BeginLayer()) {
        DrawRun(renderer, items, begin, end, depth + 1); // the rectangle clip still holds
        return;
    }
    // The nested run uses scratch from depth + 1 on, so it does not overwrite this depth's
    // buffers.
    DrawRun(renderer, items, begin, end, depth + 1);
    const bool drawn = renderer.EndLayer(scratch.layer);
    if (!drawn || !renderer.BeginLayer()) {
        return;
    }
    if (shape.clipped) {
        renderer.PushClip(shape.clip);
    }
    // Drawn at full alpha, not the group's: a faded mask would lower its coverage and could drop
    // below the threshold. The items already carry the group alpha themselves.
    shape.image->Draw(renderer, 1.0f);
    if (shape.clipped) {
        renderer.PopClip();
    }
    if (!renderer.EndLayer(scratch.coverage)) {
        return;
    }
    KeepWhereMaskPasses(scratch.layer, scratch.coverage, shape.mask->AlphaThreshold());
    const int w = renderer.Width();
    const int h = renderer.Height();
    if (auto texture = CompositeTexture(scratch, w, h)) {
        // White tint at full alpha, because the layer's pixels already hold their final alpha. For
        // a nested mask this lands in the enclosing mask's layer, which is still open, and is cut
        // again there.
        renderer.DrawTexture(*texture, {}, {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)},
                             {1.0f, 1.0f, 1.0f, 1.0f});
    }
}

// Draws [begin, end) in order, grouping neighbours that share the mask at this depth. With mask
// lists {}, {A}, {A, B}, {A}, depth 0 draws the first item directly and hands the other three to
// DrawMasked for A; at depth 1 only the middle one goes through B. Items separated by others form
// separate runs, which keeps the draw order.
void DrawRun(Renderer& renderer, const std::vector<UIDrawItem>& items, std::size_t begin, std::size_t end,
             std::size_t depth) {
    for (std::size_t i = begin; i < end;) {
        if (items[i].shapeMasks.size() <= depth) {
            DrawItem(renderer, items[i]);
            ++i;
            continue;
        }
        const Mask* mask = items[i].shapeMasks[depth].mask;
        std::size_t j = i + 1;
        while (j < end && items[j].shapeMasks.size() > depth && items[j].shapeMasks[depth].mask == mask) {
            ++j;
        }
        DrawMasked(renderer, items, i, j, depth);
        i = j;
    }
}

// Alpha is not consulted, so a graphic faded to zero can still be hit; blocking it is up to the
// raycast flags. Sprite layers have no graphic and fail at once.
bool HitsGraphic(const UIDrawItem& item, ScreenPoint p) {
    Graphic* g = item.graphic;
    if (!g || !g->RaycastTarget() || !item.raycastable || !g->IsActiveAndEnabled()) {
        return false;
    }
    // Floor, not a plain cast, which would turn -0.5 into pixel 0 instead of -1.
    if (item.clipped &&
        !item.clip.Contains(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)))) {
        return false;
    }
    for (const UIShapeMask& shape : item.shapeMasks) {
        if (!shape.mask->PassesAt(p)) {
            return false;
        }
    }
    const RectTransform* rt = g->GetRectTransform();
    return rt && rt->ContainsWorldPoint(UISystem::ScreenToWorld(p));
}

} // namespace

// Safe to repeat: the flag keeps the hooks from being added twice. A reset drops queued rebuilds
// but leaves the screen size and counters.
void UISystem::Install() {
    UiState& s = State();
    if (s.installed) {
        return;
    }
    s.installed = true;
    Engine::AddFrameHook(FramePhase::Layout, [](const FrameTime&) { UpdateLayout(); });
    Engine::AddResetHook([] { State().dirty.clear(); });
}

// Sizes below 1 become 1. Inactive root canvases are fitted too, so they already match the screen
// when activated.
void UISystem::SetScreenSize(int width, int height) {
    UiState& s = State();
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    for (Canvas* c : RootCanvases(true)) {
        FitRootCanvas(*c);
    }
}

int UISystem::ScreenWidth() {
    return State().width;
}
int UISystem::ScreenHeight() {
    return State().height;
}

// World y runs up from the bottom edge and screen y down from the top, one unit per pixel: at
// height 960, screen y 100 is world y 860. WorldToScreen is the exact reverse.
Vector2 UISystem::ScreenToWorld(ScreenPoint p) {
    return {p.x, static_cast<float>(State().height) - p.y};
}

ScreenPoint UISystem::WorldToScreen(Vector2 world) {
    return {world.x, static_cast<float>(State().height) - world.y};
}

// Gives the upright pixel box around all corners, so a rotated rectangle gets its enclosing box.
// The 0.001 absorbs float noise: a left edge at 9.9995 floors to 10, not 9, and a right edge at
// 20.0004 rounds up to 20, not 21.
PixelRect UISystem::ScreenBounds(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vector2& c : corners) {
        const ScreenPoint p = WorldToScreen(c);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const int x = static_cast<int>(std::floor(minX + 0.001f));
    const int y = static_cast<int>(std::floor(minY + 0.001f));
    return {x, y, static_cast<int>(std::ceil(maxX - 0.001f)) - x,
            static_cast<int>(std::ceil(maxY - 0.001f)) - y};
}

void UISystem::FitRootCanvas(Canvas& canvas) {
    RectTransform* rt = canvas.GetComponent<RectTransform>();
    if (!rt) {
        return;
    }
    const UiState& s = State();
    const CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>();
    const float scale =
        scaler ? scaler->ComputeScale(static_cast<float>(s.width), static_cast<float>(s.height)) : 1.0f;
    Transform& t = canvas.GetTransform();
    if (t.LocalScale() != Vector2{scale, scale}) {
        t.SetLocalScale({scale, scale});
    }
    if (t.LocalRotation() != 0.0f) {
        t.SetLocalRotation(0.0f); // only on a change: a set counts as one and would lay out again
    }
    // Dividing by the scale makes the scaled rectangle cover the screen: 1080 pixels at scale 2
    // need 540 units. The scale must not be zero.
    const Vector2 size{static_cast<float>(s.width) / scale, static_cast<float>(s.height) / scale};
    // Zero anchors, pivot and position put the canvas origin at the bottom-left screen corner,
    // where ScreenToWorld has its zero.
    if (rt->AnchorMin() != Vector2::Zero() || rt->AnchorMax() != Vector2::Zero()) {
        rt->SetAnchors(Vector2::Zero(), Vector2::Zero());
    }
    if (rt->Pivot() != Vector2::Zero()) {
        rt->SetPivot(Vector2::Zero());
    }
    if (rt->AnchoredPosition() != Vector2::Zero()) {
        rt->SetAnchoredPosition(Vector2::Zero());
    }
    if (rt->SizeDelta() != size) {
        rt->SetSizeDelta(size);
    }
}

// For changes the other counters miss. It makes the next UpdateLayout lay out again and moves
// PictureVersion.
void UISystem::NoteContentChanged() {
    ++State().contentVersion;
}

unsigned long long UISystem::PictureVersion() {
    // Each term only grows, so the sum moves whenever one of them does.
    return Transform::Version() + RectTransform::Version() + State().contentVersion + SceneChanges::Count() +
           ComponentList<Canvas>::Version() + ComponentList<SpriteRenderer>::Version();
}

void UISystem::UpdateLayout() {
    if (FitSignature() != State().fittedAt) {
        for (Canvas* c : RootCanvases(false)) {
            FitRootCanvas(*c);
        }
        // Read again after fitting, because the setters may have moved the counters; the older
        // value would cause another fit next frame.
        State().fittedAt = FitSignature();
    }
    // Only when a rectangle, the tree or a text changed since the last layout.
    for (int pass = 0; pass < 3 && LayoutSignature() != State().laidOutAt; ++pass) {
        // Recorded before the controllers run, so that changes they make show as a difference and
        // bring another pass, up to three.
        State().laidOutAt = LayoutSignature();
        RunLayoutControllers();
    }
    // Accepts whatever the last pass changed, so a layout that never settles does not run again
    // each frame for that reason alone. Changes made by the rebuilds below come after this and are
    // picked up next frame.
    State().laidOutAt = LayoutSignature();
    // Rebuilds may mark more; parents first so children see final sizes.
    for (int pass = 0; pass < 4 && !State().dirty.empty(); ++pass) {
        // The queue is moved out because a rebuild may call MarkLayoutDirty, which would otherwise
        // grow the vector being looped over. New marks wait for the next pass, and any left after
        // four passes stay for the next frame.
        std::vector<DirtyLayout> dirty = std::move(State().dirty);
        State().dirty.clear();
        auto depth = [](const Handle<GameObject>& h) {
            int d = 0;
            // A root counts 1 and its child 2; a dead handle counts 0, sorts first and is skipped
            // below.
            for (const GameObject* o = h.Get(); o; o = o->Parent()) {
                ++d;
            }
            return d;
        };
        std::stable_sort(dirty.begin(), dirty.end(), [&](const DirtyLayout& a, const DirtyLayout& b) {
            return depth(a.object) < depth(b.object);
        });
        for (auto& d : dirty) {
            // An inactive object's rebuild is dropped, not kept, so it has to be marked again
            // later.
            if (d.object && d.object->ActiveInHierarchy()) {
                d.rebuild();
            }
        }
    }
}

// Keeps one entry per object. While one is waiting, the first callback stays and later ones for
// that object are discarded.
void UISystem::MarkLayoutDirty(GameObject* object, std::function<void()> rebuild) {
    auto& dirty = State().dirty;
    for (auto& d : dirty) {
        if (d.object.Get() == object) {
            return;
        }
    }
    dirty.push_back({Handle<GameObject>(object), std::move(rebuild)});
}

// Items come out back to front. They hold plain pointers to components, so the list must not
// outlive a change to the scene.
std::vector<UIDrawItem> UISystem::BuildDrawList() {
    std::vector<UIDrawItem> items;
    for (const Entry& e : SortedEntries()) {
        if (e.sprite) {
            UIDrawItem item;
            item.sprite = e.sprite;
            item.raycastable = false;
            items.push_back(item);
            continue;
        }
        GameObject& root = *e.canvas->GetGameObject();
        Collect(root, StateAbove(root), true, items);
    }
    return items;
}

void UISystem::Draw(Renderer& renderer, Color background) {
    renderer.Clear({background.r, background.g, background.b, background.a});
    const auto items = BuildDrawList();
    DrawRun(renderer, items, 0, items.size(), 0);
}

// Walks the list backwards, so the topmost graphic comes first.
std::vector<Graphic*> UISystem::RaycastAll(ScreenPoint p) {
    const auto items = BuildDrawList();
    std::vector<Graphic*> hits;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (HitsGraphic(*it, p)) {
            hits.push_back(it->graphic);
        }
    }
    return hits;
}

// Stops at the first hit from the top, the same graphic RaycastAll would list first.
Graphic* UISystem::Raycast(ScreenPoint p) {
    const auto items = BuildDrawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (HitsGraphic(*it, p)) {
            return it->graphic;
        }
    }
    return nullptr;
}

// Averages two corners taken as opposite: (0, 0) and (100, 40) give world (50, 20), which is
// screen y 940 at height 960. Without a RectTransform it returns false and leaves out untouched.
bool UISystem::ScreenCenterOf(const GameObject& object, ScreenPoint& out) {
    const RectTransform* rt = RectTransform::Of(&object);
    if (!rt) {
        return false;
    }
    const auto c = rt->GetWorldCorners();
    out = WorldToScreen({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
    return true;
}

} // namespace engine
