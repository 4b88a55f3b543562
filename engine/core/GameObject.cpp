/*
 * Builds, rearranges and searches the scene tree and attaches components to its objects. An object
 * is owned by its parent's child list or, at the root, by World, so a move hands that ownership
 * over and sets parent_ to match. activeInHierarchy_ caches the object's own flag combined with
 * its parent's and is refreshed down the subtree when either changes. World and the components are
 * told only after links and flags are set.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"
#include "engine/util/Log.h"

#include <algorithm>

namespace engine {
namespace {

// The views point into path, so its text must outlive them. Empty pieces are dropped: "/a//b/"
// gives a and b, while "/" gives nothing.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) {
            slash = path.size();
        }
        if (slash > start) {
            parts.push_back(path.substr(start, slash - start));
        }
        start = slash + 1;
    }
    return parts;
}

// Matches one name per level, starting among the children of from. The first match on a level is
// final: if two siblings are called A and only the second holds B, A/B gives null.
GameObject* FindByParts(GameObject* from, const std::vector<std::string_view>& parts, std::size_t first) {
    GameObject* current = from;
    for (std::size_t i = first; i < parts.size() && current; ++i) {
        GameObject* next = nullptr;
        for (std::size_t c = 0; c < current->ChildCount(); ++c) {
            GameObject* child = current->GetChild(c);
            if (child->Name() == parts[i] && !child->IsDestroying()) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return current;
}

} // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Cleared by hand so that children go before components, and both while transform_ and
    // lifetime_ still exist. Reverse declaration order would end those two first and the children
    // last.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        // Copied without an ActiveChanged call: an object created under an inactive parent simply
        // starts out inactive.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        World::Get().AdoptRoot(std::move(object));
    }
    raw->transform_.Touch();
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    std::vector<GameObject*> changed;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, changed);
    transform_.Touch();
    if (!changed.empty()) {
        World::Get().ActiveChanged(changed, activeInHierarchy_);
    }
}

// Lists the objects whose effective state flips, parents before children, all to the same value,
// so one bool describes the list. The walk stops where nothing flips: with B switched off under A,
// turning A off lists A but not B or anything below B.
void GameObject::UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (auto& child : children_) {
        child->UpdateActiveInHierarchy(now, changed);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // IsChildOf does not count the object itself, hence the separate test. A cycle would make the
    // loops that climb parent_, such as Root, endless.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("SetParent: '" + Path() + "' cannot become a child of its own descendant");
        return;
    }
    const Vector2 worldPos = transform_.Position();
    const float worldRot = transform_.Rotation();
    const Vector2 worldScale = transform_.LossyScale();

    GameObject* oldParent = parent_;
    std::unique_ptr<GameObject> owned;
    if (oldParent) {
        auto& siblings = oldParent->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = World::Get().ReleaseRoot(this);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
        dontDestroyOnLoad_ = false;
    } else {
        World::Get().AdoptRoot(std::move(owned));
    }

    if (worldPositionStays) {
        // Converts the saved world values to local ones: rotation 90 under a parent at 30 becomes
        // 60, scale 2 under a parent of 4 becomes 0.5. A parent axis of 0 cannot divide, so the
        // world scale is used there.
        const Vector2 parentScale = parent ? parent->transform_.LossyScale() : Vector2::One();
        transform_.localRotation_ = worldRot - (parent ? parent->transform_.Rotation() : 0.0f);
        transform_.localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
        transform_.SetPosition(worldPos);
    }
    transform_.Touch();

    std::vector<GameObject*> changed;
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true, changed);
    if (!changed.empty()) {
        World::Get().ActiveChanged(changed, activeInHierarchy_);
    }
    // Weak handles, since a callback may destroy components still waiting their turn; those then
    // yield null and are skipped.
    for (const Handle<Component>& h : ComponentHandles()) {
        if (Component* c = h.Get()) {
            World::SafeCall(c, "OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
        }
    }
    for (GameObject* p : {oldParent, parent}) {
        if (p) {
            for (const Handle<Component>& h : p->ComponentHandles()) {
                if (Component* c = h.Get()) {
                    World::SafeCall(c, "OnTransformChildrenChanged",
                                    [c] { c->OnTransformChildrenChanged(); });
                }
            }
        }
    }
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) {
        out.push_back(c.get());
    }
    return out;
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : World::Get().Roots();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : World::Get().Roots();
    const int current = SiblingIndex();
    if (current < 0) {
        return;
    }
    const int last = static_cast<int>(list.size()) - 1;
    const int target = (index < 0 || index > last) ? last : index;
    if (target == current) {
        return;
    }
    // The target counts positions after removal: moving A to 2 in A B C D first leaves B C D, then
    // gives B C A D. Moving the pointer out first keeps erase from deleting the object.
    std::unique_ptr<GameObject> owned = std::move(list[current]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + target, std::move(owned));
    transform_.Touch();
    if (parent_) {
        for (const Handle<Component>& h : parent_->ComponentHandles()) {
            if (Component* c = h.Get()) {
                World::SafeCall(c, "OnTransformChildrenChanged", [c] { c->OnTransformChildrenChanged(); });
            }
        }
    }
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) {
        o = o->parent_;
    }
    return o;
}

// An object is not its own child, and a null ancestor gives false because the loop ends before
// comparing null.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_) {
        if (p == ancestor) {
            return true;
        }
    }
    return false;
}

std::string GameObject::LogName() const {
    return "'" + Path() + "'";
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) {
        path = p->name_ + "/" + path;
    }
    return path;
}

// The path starts below this object, and a leading slash changes nothing. Without any parts the
// result is null, not this object.
GameObject* GameObject::Find(std::string_view path) const {
    const auto parts = SplitPath(path);
    if (parts.empty()) {
        return nullptr;
    }
    return FindByParts(const_cast<GameObject*>(this), parts, 0);
}

// Each child is tested before its own subtree. One awaiting destruction is passed over as a
// result, yet its descendants are still searched, unlike in FindByParts.
GameObject* GameObject::FindDeep(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name && !child->destroyRequested_) {
            return child.get();
        }
        if (GameObject* found = child->FindDeep(name)) {
            return found;
        }
    }
    return nullptr;
}

// The component must not be null. It is stored and linked to this object before beforeAwake runs,
// so that step can already use GetComponent on it; World is told of it only afterwards.
Component* GameObject::AddComponent(std::unique_ptr<Component> component,
                                    const std::function<void(Component&)>& beforeAwake) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (beforeAwake) {
        beforeAwake(*raw);
    }
    World::Get().Attached(raw);
    return raw;
}

std::vector<Handle<Component>> GameObject::ComponentHandles() const {
    std::vector<Handle<Component>> out;
    out.reserve(components_.size());
    for (const auto& c : components_) {
        out.emplace_back(c.get());
    }
    return out;
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_) {
        out.push_back(c.get());
    }
    return out;
}

// Stopping at an inactive object loses no active one, since nothing below it can be active in the
// hierarchy.
void GameObject::CollectComponents(std::vector<Component*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& c : components_) {
        if (!c->destroyRequested_) {
            out.push_back(c.get());
        }
    }
    for (const auto& child : children_) {
        child->CollectComponents(out, includeInactive);
    }
}

bool GameObject::SendMessage(std::string_view name, const std::any& arg) const {
    bool handled = false;
    for (const Handle<Component>& alive : ComponentHandles()) {
        Component* c = alive.Get();
        // Checked at each component's turn, so one that an earlier handler disabled is not called.
        // Components added by a handler are not in this list.
        if (c && !c->destroyRequested_ && c->enabled_ && c->HasMessage(name)) {
            handled = true;
            World::SafeCall(c, "SendMessage", [&] { c->InvokeMessage(name, arg); });
        }
    }
    return handled;
}

void GameObject::Walk(const std::function<void(GameObject&)>& visit, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    visit(*this);
    // Indexed, with the size read anew each time, so children appended by visit are reached and no
    // iterator goes stale.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->Walk(visit, includeInactive);
    }
}

std::vector<GameObject*> GameObject::RootObjects() {
    std::vector<GameObject*> out;
    for (const auto& r : World::Get().Roots()) {
        out.push_back(r.get());
    }
    return out;
}

// A slash limits the search to paths from a root: "Text" can match at any depth, "/Text" only a
// root of that name. Roots sharing a name are tried in turn.
GameObject* GameObject::FindByName(std::string_view nameOrPath, bool includeInactive) {
    auto usable = [&](const GameObject* o) {
        return o && !o->destroyRequested_ && (includeInactive || o->activeInHierarchy_);
    };
    if (nameOrPath.find('/') != std::string_view::npos) {
        const auto parts = SplitPath(nameOrPath);
        if (parts.empty()) {
            return nullptr;
        }
        // A leading '/' (or none) both start at a root.
        for (GameObject* root : RootObjects()) {
            if (root->Name() == parts[0] && !root->destroyRequested_) {
                GameObject* found = FindByParts(root, parts, 1);
                if (usable(found)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    GameObject* result = nullptr;
    for (GameObject* root : RootObjects()) {
        root->Walk(
            [&](GameObject& o) {
                // Walk has no early stop, so the !result test keeps later matches from replacing
                // the first.
                if (!result && o.name_ == nameOrPath && usable(&o)) {
                    result = &o;
                }
            },
            includeInactive);
        if (result) {
            break;
        }
    }
    return result;
}

GameObject* GameObject::FindWithTag(std::string_view tag, bool includeInactive) {
    auto all = FindGameObjectsWithTag(tag, includeInactive);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag, bool includeInactive) {
    std::vector<GameObject*> out;
    for (GameObject* root : RootObjects()) {
        root->Walk(
            [&](GameObject& o) {
                // No activity test here: Walk already leaves out inactive branches unless
                // includeInactive is set.
                if (o.tag_ == tag && !o.destroyRequested_) {
                    out.push_back(&o);
                }
            },
            includeInactive);
    }
    return out;
}

void Destroy(GameObject* object) {
    World::Get().RequestDestroy(object);
}
void Destroy(Component* component) {
    World::Get().RequestDestroy(component);
}
// Null is dropped here, whereas Destroy passes it on to World.
void DestroyImmediate(GameObject* object) {
    if (object) {
        World::Get().DestroyNow(object);
    }
}

} // namespace engine
