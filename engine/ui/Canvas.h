#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneChanges.h"

#include <string>

namespace engine {

class RectTransform;

// A UI canvas. A root canvas covers the screen (sized by its CanvasScaler);
// a canvas inside another with overrideSorting draws as its own entry in the
// global order: sorting layer, then sorting order, then tree order.
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    const std::string& SortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { SceneChanges::Assign(sortingLayer_, std::move(name)); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { SceneChanges::Assign(sortingOrder_, order); }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { SceneChanges::Assign(overrideSorting_, value); }

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Canvas units to screen pixels (the root canvas's scale).
    float ScaleFactor() const;
    // Draws as its own entry (root, or overriding its parent's sorting).
    bool IsSortingEntry() const { return IsRootCanvas() || overrideSorting_; }
    // The layer and order it draws with: its own, or those of the canvas it inherits from.
    int EffectiveLayerIndex() const;
    int EffectiveOrder() const;

protected:
    void Awake() override;

private:
    const Canvas* SortingSource() const;

    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

} // namespace engine
