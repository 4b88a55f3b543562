/*
 * Works out which canvas is the root above a given one and which canvas supplies its sorting layer
 * and order. Each answer comes from climbing the parents at the time of the call, with nothing
 * cached, so a moved canvas or a changed override counts at the next query.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas::Canvas() {
    ComponentList<Canvas>::Add(this);
}

Canvas::~Canvas() {
    ComponentList<Canvas>::Remove(this);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) {
        GetGameObject()->AddComponent<RectTransform>();
    }
    if (IsRootCanvas()) {
        UISystem::FitRootCanvas(*this);
    }
}

bool Canvas::IsRootCanvas() const {
    const GameObject* parent = GetGameObject()->Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

// The climb goes on past the first canvas it meets, so the topmost one wins; a canvas with none
// above returns itself.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* o = GetGameObject()->Parent(); o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            root = c;
        }
    }
    return root;
}

float Canvas::ScaleFactor() const {
    return const_cast<Canvas*>(this)->RootCanvas()->GetTransform().LocalScale().x;
}

const Canvas* Canvas::SortingSource() const {
    const Canvas* c = this;
    // A nested canvas without the override is skipped along with its own layer and order. The root
    // always counts as an entry, so the climb ends there at the latest.
    while (c && !c->IsSortingEntry()) {
        const GameObject* parent = c->GetGameObject()->Parent();
        c = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    }
    return c ? c : this;
}

int Canvas::EffectiveLayerIndex() const {
    return SortingLayers::IndexOf(SortingSource()->sortingLayer_);
}

int Canvas::EffectiveOrder() const {
    return SortingSource()->sortingOrder_;
}

} // namespace engine
