/*
 * Folds the groups from an object up to the top of its tree into one alpha and two flags. Nothing
 * is stored per object: every evaluation climbs again and scans the list of live groups at each
 * level.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/core/SceneChanges.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentList.h"

#include <algorithm>
#include <vector>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    SceneChanges::Assign(alpha_, std::clamp(alpha, 0.0f, 1.0f));
}

namespace {

// The groups on one object, in its component order.
std::vector<CanvasGroup*> GroupsOn(const GameObject* object) {
    std::vector<CanvasGroup*> groups;
    for (CanvasGroup* g : ComponentList<CanvasGroup>::All()) {
        if (g->GetGameObject() == object && !g->IsDestroying()) {
            groups.push_back(g);
        }
    }
    // The list does not keep component order, and Evaluate can stop partway through one object's
    // groups, so several groups have to be sorted to give a stable result.
    if (groups.size() > 1) {
        const std::vector<Component*> order = object->Components();
        auto index = [&](const CanvasGroup* g) {
            return std::find(order.begin(), order.end(), g) - order.begin();
        };
        std::sort(groups.begin(), groups.end(),
                  [&](const CanvasGroup* a, const CanvasGroup* b) { return index(a) < index(b); });
    }
    return groups;
}

} // namespace

CanvasGroup::CanvasGroup() {
    ComponentList<CanvasGroup>::Add(this);
}

CanvasGroup::~CanvasGroup() {
    ComponentList<CanvasGroup>::Remove(this);
}

CanvasGroup::State CanvasGroup::Evaluate(const GameObject* object) {
    State state;
    // With no groups alive the defaults stand, which spares the climb: alpha 1 and both flags
    // true.
    if (ComponentList<CanvasGroup>::All().empty()) {
        return state;
    }
    for (const GameObject* o = object; o; o = o->Parent()) {
        for (CanvasGroup* group : GroupsOn(o)) {
            // A disabled group is skipped whole, its ignoreParentGroups included.
            if (!group->Enabled()) {
                continue;
            }
            state.alpha *= group->alpha_;
            state.interactable = state.interactable && group->interactable_;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
            // Checked after the group's own values are folded in. It cuts off the ancestors and
            // also the later groups on this same object.
            if (group->ignoreParentGroups_) {
                return state;
            }
        }
    }
    return state;
}

} // namespace engine
