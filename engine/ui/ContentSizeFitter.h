#pragma once

#include "engine/core/Component.h"

namespace engine {

// Sizes its own rectangle to its content's minimum or preferred size (its
// layout group's or text's), along each axis that is not unconstrained.
class ContentSizeFitter : public Component {
public:
    ContentSizeFitter();
    ~ContentSizeFitter() override;

    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();
};

} // namespace engine
