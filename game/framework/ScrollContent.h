#pragma once

#include "engine/core/Component.h"

namespace game {

// One page of a carousel (Scroller).
class ScrollContent : public engine::Component {
public:
    // The container x that centres this page.
    float OffSetCenter() const;
    void SetScale(float scale);
};

} // namespace game
