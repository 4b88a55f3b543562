#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneChanges.h"

namespace engine {

// Alpha, interactability and raycast blocking for a subtree. Alpha
// multiplies down the tree; interactable and blocksRaycasts set to false
// also switch off the children; ignoreParentGroups starts afresh here.
class CanvasGroup : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { SceneChanges::Assign(interactable_, value); }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { SceneChanges::Assign(blocksRaycasts_, value); }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { SceneChanges::Assign(ignoreParentGroups_, value); }

    // The combined effect of the groups on object and its ancestors.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Evaluate(const GameObject* object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
